#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace gw {

/// Object layers (0..31) by name, and masks of layers for casts. Named layers: 0 "Default",
/// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", and the game's 8 "Terrain",
/// 9 "Machine", 10 "Character", 11 "Rock".
///
/// As a component field it reads from a scene file as an int bit mask or as a list of layer names
/// and numbers (["Default", "Terrain", 11]); the casts take it as its int.
struct LayerMask {
    int value = 0;  ///< bit n set: layer n is in the mask

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}    // NOLINT(google-explicit-constructor)
    constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

    static constexpr int kLayerCount = 32;

    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" for an unnamed or invalid one.
    static std::string LayerToName(int layer);
    /// Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    /// True when `layer` is in `mask`.
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
    }
};

}  // namespace gw
