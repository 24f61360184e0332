/*
 * Gives each object its id and liveness token, forwards destruction and persistence requests to
 * the engine, and copies object trees. Copying takes two passes inside an engine build: CloneTree
 * first creates the whole tree while filling a table from originals to copies, then Instantiate
 * rewrites the refs in the copied components through that table. The copy is woken last, and only
 * when no build remains open.
 */
#include "platform/core/object.h"

#include <atomic>
#include <functional>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"

namespace gw {

namespace {
std::atomic<std::uint64_t> g_nextId{1};

using RemapTable = std::unordered_map<Object*, Object*>;

// Rewrites refs in place, descending into arrays and records. With a table holding A -> A', an
// array [A, B] becomes [A', B]; null and outside objects have no entry and stay as they are.
void RemapValue(Value& value, const RemapTable& remap) {
    if (ObjectRef* ref = value.As<ObjectRef>()) {
        auto it = remap.find(ref->object);
        if (it != remap.end()) ref->object = it->second;
    } else if (ValueArray* items = value.As<ValueArray>()) {
        for (Value& item : *items) RemapValue(item, remap);
    } else if (ValueRecord* record = value.As<ValueRecord>()) {
        for (auto& entry : *record) RemapValue(entry.second, remap);
    }
}

struct ClonedComponent {
    const Component* source;
    Component* copy;
};

GameObject* CloneTree(const GameObject& source, Transform* parent, RemapTable& remap,
                      std::vector<ClonedComponent>& cloned) {
    GameObject* copy = GameObject::Create(source.name, parent);
    copy->tag = source.tag;
    copy->layer = source.layer;
    copy->SetActive(source.activeSelf());
    Transform* src = source.transform();
    Transform* dst = copy->transform();
    // The pose is copied in local terms: a source at local (1, 0, 0) gives a copy at local (1, 0,
    // 0) under its new parent.
    dst->SetLocalPosition(src->localPosition());
    dst->SetLocalRotation(src->localRotation());
    dst->SetLocalScale(src->localScale());
    remap[const_cast<GameObject*>(&source)] = copy;
    remap[src] = dst;
    for (const auto& component : source.components()) {
        // The transform came with the new object and is already in the table, so adding it here
        // would duplicate it.
        if (!component->IsAlive() || component.get() == src) continue;
        const TypeInfo* type = component->typeInfo();
        if (!type || !type->add) {
            Log::Warning("Instantiate: " + source.Path() +
                         ": a component of an unregistered type is not copied");
            continue;
        }
        Component* added = type->add(*copy);
        // This also copies refs that still point into the source tree; they are redirected only
        // once the whole tree exists, since a component may refer to a child that has not been
        // copied yet.
        for (const FieldInfo& field : type->fields) field.copy(added, component.get());
        remap[component.get()] = added;
        cloned.push_back({component.get(), added});
    }
    for (Transform* child : src->children()) {
        if (child->gameObject()->IsAlive()) CloneTree(*child->gameObject(), dst, remap, cloned);
    }
    return copy;
}

}  // namespace

Object::Object() : m_token(std::make_shared<ObjectToken>()), m_id(g_nextId++) {
    m_token->object = this;
}

Object::~Object() {
    // Refs share ownership of the token, so they can still read null from it after this object's
    // memory is gone.
    m_token->object = nullptr;
}

void Object::Destroy(Object* object, float delay) {
    if (object && object->IsAlive()) Engine::Get().Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (object && object->IsAlive()) Engine::Get().DestroyImmediate(object);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the template is missing or destroyed");
        return nullptr;
    }
    Engine& engine = Engine::Get();
    RemapTable remap;
    std::vector<ClonedComponent> cloned;
    engine.BeginBuild();
    GameObject* copy = CloneTree(*original, parent, remap, cloned);
    // Refs into the copied tree now point at the copies; refs to outside objects stay.
    for (const ClonedComponent& c : cloned) {
        for (const FieldInfo& field : c.copy->typeInfo()->fields) {
            if (!field.type.ContainsRefs()) continue;
            Value v = field.get(c.copy);
            RemapValue(v, remap);
            field.set(c.copy, v);
        }
    }
    engine.EndBuild();
    if (!engine.building()) engine.WakeTree(copy);
    return copy;
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (!original || !original->IsAlive()) return Instantiate(original, parent);
    Engine& engine = Engine::Get();
    // Place the copy before it wakes, so its Awake already sees the pose.
    engine.BeginBuild();
    // The build opened above is still open when the inner call checks building(), so that call
    // leaves the waking to this one.
    GameObject* copy = Instantiate(original, parent);
    copy->transform()->SetPositionAndRotation(position, rotation);
    engine.EndBuild();
    if (!engine.building()) engine.WakeTree(copy);
    return copy;
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (object && object->IsAlive()) Engine::Get().MakePersistent(object);
}

}  // namespace gw
