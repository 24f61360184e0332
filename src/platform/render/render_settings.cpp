/*
 * Keeps the enabled instances in a list, newest last, without owning them. Disabling the newest
 * puts the one enabled before it back in force.
 */
#include "platform/render/render_settings.h"

#include <algorithm>
#include <vector>

namespace gw {
namespace {
std::vector<RenderSettings*>& LiveList() {
    static std::vector<RenderSettings*> list;
    return list;
}
}  // namespace

RenderSettings* RenderSettings::current() {
    return LiveList().empty() ? nullptr : LiveList().back();
}

Material RenderSettings::DefaultSkybox() {
    Material m;
    m.color = Color(0.78f, 0.85f, 0.92f, 1.0f);
    m.SetFloat("_Rotation", 0.0f);
    m.SetFloat("_Exposure", 1.0f);
    return m;
}

void RenderSettings::OnEnable() {
    LiveList().push_back(this);
}

void RenderSettings::OnDisable() {
    auto& list = LiveList();
    // Removes the instance wherever it stands, since disabling need not follow the reverse order
    // of enabling.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace gw
