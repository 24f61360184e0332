/*
 * Reads and writes a material's named floats by linear search through its list.
 */
#include "platform/render/material.h"

namespace gw {

float Material::GetFloat(std::string_view name, float fallback) const {
    for (const MaterialFloat& f : floats) {
        if (f.name == name) return f.value;
    }
    return fallback;
}

// Overwrites the first match in place and appends only when there is none, so repeated calls for
// one name do not grow the list.
void Material::SetFloat(std::string_view name, float value) {
    for (MaterialFloat& f : floats) {
        if (f.name == name) {
            f.value = value;
            return;
        }
    }
    floats.push_back({std::string(name), value});
}

bool Material::HasProperty(std::string_view name) const {
    for (const MaterialFloat& f : floats) {
        if (f.name == name) return true;
    }
    return false;
}

}  // namespace gw
