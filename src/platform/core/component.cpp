/*
 * Answers questions about a component's object and registered type, falling back to a null
 * transform, the name "Component" or a failed tag match when the pointer behind the answer is
 * null.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/reflect/type_registry.h"

namespace gw {

Transform* Component::transform() const {
    return m_gameObject ? m_gameObject->transform() : nullptr;
}

std::string Component::TypeName() const {
    return m_type ? m_type->name : std::string("Component");
}

bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject && m_gameObject->tag == tag;
}

}  // namespace gw
