/*
 * Keeps one shared list of enabled lights, which each light joins when enabled and leaves when
 * disabled without disturbing the order of the rest.
 */
#include "platform/render/light.h"

#include <algorithm>

namespace gw {
namespace {
std::vector<Light*>& VisibleList() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

const std::vector<Light*>& Light::Visible() {
    return VisibleList();
}

void Light::OnEnable() {
    VisibleList().push_back(this);
}

void Light::OnDisable() {
    auto& list = VisibleList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace gw
