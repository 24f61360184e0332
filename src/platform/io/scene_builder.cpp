/*
 * Turns a description into live objects in two passes between BeginBuild and EndBuild. The first
 * creates each object with its pose and components and notes the pointers in Built; the second
 * sets enabled flags and fields, using Built to turn index references into pointers. The
 * description must have been checked: component types, field descriptors and parent indices are
 * used here without a test.
 */
#include "platform/io/scene_builder.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"

namespace gw {

namespace {

// Both lists follow the description's indices: components[i][c] is component c of object i, or
// null if it could not be added.
struct Built {
    std::vector<GameObject*> objects;
    std::vector<std::vector<Component*>> components;
};

// Makes the final value of a field, going down into arrays and records so that references nested
// in them are resolved too. It needs a filled Built, hence its use in the second pass only.
Value Materialise(const PendingValue& value, const Built& built) {
    switch (value.shape) {
        case PendingValue::Shape::Plain: return value.plain;
        case PendingValue::Shape::Ref: {
            const RefDesc& ref = value.ref;
            // A negative target stands for an empty reference.
            if (ref.target < 0) return ObjectRef{};
            // Target 3 with component 1 gives components[3][1]; target 3 with a negative component
            // gives object 3 itself.
            if (ref.component >= 0) return ObjectRef{built.components[ref.target][ref.component]};
            return ObjectRef{built.objects[ref.target]};
        }
        case PendingValue::Shape::Array: {
            ValueArray items;
            items.reserve(value.items.size());
            for (const PendingValue& item : value.items) items.push_back(Materialise(item, built));
            return items;
        }
        case PendingValue::Shape::Record: {
            ValueRecord record;
            record.reserve(value.items.size());
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                // Names and items run in parallel, so each item has its name at the same index.
                record.emplace_back(value.names[i], Materialise(value.items[i], built));
            }
            return record;
        }
    }
    return {};
}

std::string Where(const std::shared_ptr<const std::string>& file, const std::string& jsonPath) {
    return (file ? *file : std::string("?")) + ": " + jsonPath + ": ";
}

}  // namespace

std::vector<GameObject*> SceneBuilder::Build(const SceneDescription& description, Transform* parent) {
    Engine& engine = Engine::Get();
    engine.BeginBuild();
    const std::size_t count = description.objects.size();
    Built built;
    built.objects.resize(count, nullptr);
    built.components.resize(count);
    std::vector<GameObject*> roots;

    for (std::size_t i = 0; i < count; ++i) {
        const ObjectDesc& desc = description.objects[i];
        const int parentIndex = description.parents[i];
        // The parent's pointer is used at once, so a parent must come before its children in the
        // list. With parents {-1, 0, 0, -1}, objects 1 and 2 go under object 0, while 0 and 3 are
        // roots.
        Transform* under = parentIndex < 0 ? parent : built.objects[parentIndex]->transform();
        GameObject* object = GameObject::Create(desc.name, under);
        built.objects[i] = object;
        if (parentIndex < 0) roots.push_back(object);
        object->tag = desc.tag;
        object->layer = desc.layer;
        if (!desc.active) object->SetActive(false);
        Transform* transform = object->transform();
        transform->SetLocalPosition(desc.position);
        transform->SetLocalEulerAngles(desc.eulerAngles);
        transform->SetLocalScale(desc.scale);
        built.components[i].reserve(desc.components.size());
        for (const ComponentDesc& component : desc.components) {
            Component* added = component.type->add(*object);
            if (!added)
                Log::Error(Where(component.file, component.jsonPath) + "could not add " +
                           component.type->name);
            // A null is stored as well; leaving it out would shift later components and make
            // references hit the wrong one.
            built.components[i].push_back(added);
        }
    }

    // Fields last, so that references reach objects further on in the file.
    for (std::size_t i = 0; i < count; ++i) {
        const ObjectDesc& desc = description.objects[i];
        for (std::size_t c = 0; c < desc.components.size(); ++c) {
            Component* component = built.components[i][c];
            // Adding it failed and was logged in the first pass.
            if (!component) continue;
            const ComponentDesc& componentDesc = desc.components[c];
            // Unset when the description gives no flag; the component then keeps its own default.
            if (componentDesc.enabled) {
                if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
                    behaviour->SetEnabled(*componentDesc.enabled);
                } else {
                    Log::Error(Where(componentDesc.file, componentDesc.jsonPath) + componentDesc.type->name +
                               " has no enabled flag");
                }
            }
            for (const FieldDesc& field : componentDesc.fields) {
                // A refused value costs only this field; the following ones are still set.
                if (!field.field->set(static_cast<void*>(component), Materialise(field.value, built))) {
                    Log::Error(Where(field.file, field.jsonPath) + componentDesc.type->name +
                               " refused the value of \"" + field.field->name + "\"");
                }
            }
        }
    }
    // Ends the build only after the last reference is set, so that objects are complete before
    // anyone wakes them.
    engine.EndBuild();
    return roots;
}

}  // namespace gw
