/*
 * Draws the developer window in ImGui's immediate mode: widgets are rebuilt from live engine state
 * on each Draw, and an edit is written back in the frame it happens. Draw shows timing and
 * settings, then DrawTree walks the scene and sets m_selected, and DrawComponents shows that
 * object, passing its registered fields to FieldEditor. Because the tree comes before the details,
 * a click takes effect in the same frame. AddFrameTime fills the ring of frame times that the
 * graph reads.
 */
#include "frontend/inspector.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"

namespace gw {
namespace {

/// An editor for a field of a basic type; other kinds are shown as text.
void FieldEditor(const FieldInfo& field, void* owner) {
    // The widgets below edit a local variable, and set is called just when a widget reports a
    // change, so showing a field never writes to it. As gives a pointer, tested before use; if it
    // is null the editor starts from a default.
    const Value value = field.get(owner);
    const char* label = field.name.c_str();
    switch (field.type.kind) {
        case ValueKind::Bool: {
            bool v = value.As<bool>() && *value.As<bool>();
            if (ImGui::Checkbox(label, &v)) field.set(owner, v);
            return;
        }
        case ValueKind::Int:
        // A layer mask is edited as its plain integer.
        case ValueKind::LayerMask: {
            int v = value.As<int>() ? *value.As<int>() : 0;
            if (ImGui::InputInt(label, &v)) field.set(owner, v);
            return;
        }
        case ValueKind::Float: {
            float v = value.As<float>() ? *value.As<float>() : 0.0f;
            if (ImGui::DragFloat(label, &v, 0.01f)) field.set(owner, v);
            return;
        }
        case ValueKind::String: {
            std::string v = value.As<std::string>() ? *value.As<std::string>() : std::string();
            if (ImGui::InputText(label, &v)) field.set(owner, v);
            return;
        }
        case ValueKind::Vector2: {
            Vector2 v = value.As<Vector2>() ? *value.As<Vector2>() : Vector2();
            // ImGui reads two floats from this address, so y must directly follow x in Vector2.
            // Vector3 and Color below rely on the same layout.
            if (ImGui::DragFloat2(label, &v.x, 0.05f)) field.set(owner, v);
            return;
        }
        case ValueKind::Vector3: {
            Vector3 v = value.As<Vector3>() ? *value.As<Vector3>() : Vector3();
            if (ImGui::DragFloat3(label, &v.x, 0.05f)) field.set(owner, v);
            return;
        }
        case ValueKind::Color: {
            Color v = value.As<Color>() ? *value.As<Color>() : Color();
            if (ImGui::ColorEdit4(label, &v.r)) field.set(owner, v);
            return;
        }
        case ValueKind::Enum: {
            int v = value.As<int>() ? *value.As<int>() : 0;
            const auto& names = field.type.enumNames;
            // A value outside the name list shows "?" instead of indexing past its end. Picking an
            // entry stores its position in the list.
            const char* current = v >= 0 && v < static_cast<int>(names.size()) ? names[v].c_str() : "?";
            if (ImGui::BeginCombo(label, current)) {
                for (int i = 0; i < static_cast<int>(names.size()); ++i) {
                    if (ImGui::Selectable(names[i].c_str(), i == v)) field.set(owner, i);
                }
                ImGui::EndCombo();
            }
            return;
        }
        default: {
            std::string text = value.ToString();
            // 117 characters plus the three dots keep the text to 120.
            if (text.size() > 120) text = text.substr(0, 117) + "...";
            ImGui::TextDisabled("%s: %s", label, text.c_str());
            return;
        }
    }
}

}  // namespace

// Overwrites the oldest entry, then moves on, so m_next is again the index of the oldest. A frame
// of 0.016 s is stored as 16 ms.
void Inspector::AddFrameTime(float seconds) {
    m_frameTimes[m_next] = seconds * 1000.0f;
    m_next = (m_next + 1) % m_frameTimes.size();
}

void Inspector::Draw() {
    if (!m_open) return;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Leaves 16 units free above and below: a display 1080 high gives a window of 1048. Size and
    // position apply on first use, after which the user's own placement stands.
    ImGui::SetNextWindowSize(ImVec2(460, std::max(240.0f, display.y - 32.0f)), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowPos(ImVec2(16, 16), ImGuiCond_FirstUseEver);
    // ImGui needs End even when Begin returns false for a collapsed window. The window's close
    // button clears m_open, so the next Draw returns at once.
    if (!ImGui::Begin("Inspector (F1)", &m_open)) {
        ImGui::End();
        return;
    }
    Engine* engine = Engine::Current();
    float worst = *std::max_element(m_frameTimes.begin(), m_frameTimes.end());
    // Adding the size before subtracting keeps the unsigned index from wrapping: with m_next at 0
    // this reads slot 179.
    const float latest = m_frameTimes[(m_next + m_frameTimes.size() - 1) % m_frameTimes.size()];
    ImGui::Text("frame %.2f ms (worst of the last %zu: %.2f ms)", latest, m_frameTimes.size(), worst);
    // Starting at m_next plots the oldest time first. The top of the scale sits a quarter above
    // the worst time, and at 1 ms or more so an empty history still has a range.
    ImGui::PlotLines("##frames", m_frameTimes.data(), static_cast<int>(m_frameTimes.size()),
                     static_cast<int>(m_next), "frame time", 0.0f, std::max(worst * 1.25f, 1.0f),
                     ImVec2(ImGui::GetContentRegionAvail().x, 60));
    ImGui::SliderFloat("time scale", &Time::timeScale, 0.0f, 4.0f);
    int quality = QualitySettings::GetQualityLevel();
    const auto& names = QualitySettings::names();
    if (ImGui::BeginCombo("quality",
                          quality < static_cast<int>(names.size()) ? names[quality].c_str() : "?")) {
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            if (ImGui::Selectable(names[i].c_str(), i == quality)) QualitySettings::SetQualityLevel(i);
        }
        ImGui::EndCombo();
    }
    if (engine)
        ImGui::Text("scene \"%s\", %lld frames", engine->activeScene().name().c_str(),
                    static_cast<long long>(engine->frames()));
    ImGui::Separator();
    if (engine && ImGui::BeginChild("tree", ImVec2(0, 240), true)) {
        for (GameObject* root : engine->SearchRoots()) DrawTree(root);
    }
    // Tests engine and not BeginChild's result: EndChild must follow even a BeginChild that
    // returned false, but without an engine no child was begun.
    if (engine) ImGui::EndChild();
    if (GameObject* selected = m_selected.Get()) DrawComponents(selected);
    ImGui::End();
}

// Draws one object and, if its node is open, its children by recursion. The object's address
// serves as the ImGui ID, so siblings of the same name keep separate open states. PushID and PopID
// must stay paired on every path, as must an open node and TreePop.
void Inspector::DrawTree(GameObject* object) {
    ImGui::PushID(object);
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object->transform()->childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (m_selected.Get() == object) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object->activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool open = ImGui::TreeNodeEx(object->name.c_str(), flags);
    if (!object->activeInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow opens or closes the node without changing the selection.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) m_selected = Ref<GameObject>(object);
    if (open) {
        // The loop runs over a local copy of the child list.
        const std::vector<Transform*> children = object->transform()->children();
        for (Transform* child : children) DrawTree(child->gameObject());
        ImGui::TreePop();
    }
    ImGui::PopID();
}

// Edits the object's own state and transform first, then gives each remaining live component a
// header with its fields. The local position, rotation and scale go through the transform's
// setters, and just when changed.
void Inspector::DrawComponents(GameObject* object) {
    ImGui::Text("%s", object->Path().c_str());
    bool active = object->activeSelf();
    if (ImGui::Checkbox("active", &active)) object->SetActive(active);
    Transform* t = object->transform();
    Vector3 p = t->localPosition();
    if (ImGui::DragFloat3("position", &p.x, 0.05f)) t->SetLocalPosition(p);
    Vector3 e = t->localEulerAngles();
    if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t->SetLocalEulerAngles(e);
    Vector3 s = t->localScale();
    if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t->SetLocalScale(s);
    for (const auto& component : object->components()) {
        // The transform is skipped because its values are already edited above.
        if (!component->IsAlive() || component.get() == t) continue;
        const TypeInfo* type = component->typeInfo();
        // Two components of one type have the same header and field labels; the address keeps
        // their widgets apart.
        ImGui::PushID(component.get());
        // The header is drawn before type is tested, so an unregistered component is still listed,
        // without fields.
        if (ImGui::CollapsingHeader(type ? type->name.c_str() : "(unregistered)",
                                    ImGuiTreeNodeFlags_DefaultOpen) &&
            type) {
            for (const FieldInfo& field : type->fields) FieldEditor(field, component.get());
        }
        ImGui::PopID();
    }
}

}  // namespace gw
