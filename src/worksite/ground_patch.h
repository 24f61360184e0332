#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/terrain/terrain_data.h"

namespace gw {

class Terrain;

/// The terrain layer named `name` ("grass", "dirt", "gravel", "sand", "asphalt"); none for others.
std::optional<TerrainLayer> TerrainLayerNamed(std::string_view name);

/// Blends `layer` with opacity `weight` into the samples of `terrain` between the world x-z corners
/// `lo` and `hi` (y is ignored; at least one sample wide).
void PaintTerrainRect(Terrain& terrain, Vector3 lo, Vector3 hi, TerrainLayer layer, float weight);

/// As PaintTerrainRect for a rectangle turned about the vertical: `half` metres either side of
/// `centre` along `right` (its x axis, y ignored) and along the horizontal at right angles to it.
void PaintTerrainRotatedRect(Terrain& terrain, Vector3 centre, Vector2 half, Vector3 right,
                             TerrainLayer layer, float weight);

/// A patch of painted ground on the site's terrain (the active one): at Start it blends `layer`
/// into a `size.x` × `size.y` metre rectangle centred under this object, along the object's own x
/// and z as it is turned about the vertical, with a `border` metres wide rim at half the weight so
/// the patch fades into what lies around it. A chain of turned patches paints a road's bend.
class GroundPatch : public Behaviour {
public:
    /// Sine of the smallest turn painted as turned; below it the patch lies along the world axes.
    static constexpr float kTurned = 1e-4f;

    std::string layer = "dirt";
    Vector2 size{10.0f, 10.0f};  ///< metres along x and z
    float weight = 0.8f;         ///< 0..1
    float border = 2.0f;         ///< metres of softer rim round the patch

    void Start() override;
};

}  // namespace gw
