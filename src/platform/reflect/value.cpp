/*
 * Turns a Value into a number or into readable text. ToNumber covers only the scalar kinds that
 * convert without parsing, while ToString handles every kind and calls itself for the contents of
 * arrays and records. Both leave the Value unchanged.
 */
#include "platform/reflect/value.h"

#include <cstdio>

#include "platform/core/game_object.h"

namespace gw {

// Text is not parsed, even when it holds digits. On failure out keeps its previous content.
bool Value::ToNumber(double& out) const {
    if (const bool* b = As<bool>())
        out = *b ? 1.0 : 0.0;
    else if (const int* i = As<int>())
        out = *i;
    else if (const float* f = As<float>())
        out = *f;
    else
        return false;
    return true;
}

namespace {
// %g keeps six significant digits and drops trailing zeros: 2.50 prints as "2.5" and 1234567 as
// "1.23457e+06". The text is therefore not an exact copy of the float.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

std::string Value::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return Num(f); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Vector2& v) const { return "(" + Num(v.x) + ", " + Num(v.y) + ")"; }
        std::string operator()(const Vector3& v) const {
            return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")";
        }
        std::string operator()(const Color& c) const {
            return "RGBA(" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + ", " + Num(c.a) + ")";
        }
        std::string operator()(const ObjectRef& r) const {
            // Liveness is tested before the casts, so a destroyed object prints like an empty ref.
            if (!r.object || !r.object->IsAlive()) return "null";
            if (auto* go = dynamic_cast<GameObject*>(r.object)) return go->Path();
            if (auto* c = dynamic_cast<Component*>(r.object))
                return c->gameObject()->Path() + " (" + c->TypeName() + ")";
            return "object";
        }
        std::string operator()(const ValueArray& a) const {
            std::string out = "[";
            // The separator is added before every element but the first, giving "[1, 2]", or "[]"
            // when empty.
            for (std::size_t i = 0; i < a.size(); ++i) out += (i ? ", " : "") + a[i].ToString();
            return out + "]";
        }
        std::string operator()(const ValueRecord& r) const {
            std::string out = "{";
            for (std::size_t i = 0; i < r.size(); ++i)
                out += (i ? ", " : "") + r[i].first + ": " + r[i].second.ToString();
            return out + "}";
        }
    };
    return std::visit(Visitor{}, data);
}

}  // namespace gw
