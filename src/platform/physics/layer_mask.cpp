/*
 * Maps layer names to numbers and back through one fixed table, in which a name's position is its
 * layer number, and builds masks from the numbers found.
 */
#include "platform/physics/layer_mask.h"

#include <array>

namespace gw {

namespace {

constexpr std::array<std::string_view, LayerMask::kLayerCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",  //
    "Terrain", "Machine", "Character", "Rock"};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Slots without a name hold empty views, so without this test an empty name would match one of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (kNames[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return std::string(kNames[layer]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // "Default" and "Terrain" give 1 | 256 = 257.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace gw
