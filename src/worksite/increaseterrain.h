#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/terrain/terrain_data.h"

namespace gw {

class Terrain;

/// A height stamp carried by a tool (the excavator's digging bucket, the leveler's blade, the
/// ripper): every frame the tool has moved inside the terrain's box, the `size` × `size` samples
/// round the sample under it are set to `desireHeight` (not raised by it). It is off until a work
/// area or the ripper's ray arms it. A stamp that does not fit the fixed 513-sample bound is
/// dropped whole; the samples it sets are painted `paintLayer`, so dug ground shows its earth.
/// Where a level shaped the ground (ResetTerrainHeight::Reshape), the stamp is raised by the shape.
class increaseterrain : public Behaviour {
public:
    Ref<Terrain> myterrain;             ///< the terrain written to; replaced when armed
    int HMwidth = 0;                    ///< samples across, read from myterrain at start only
    int HMheight = 0;                   ///< samples along, read from myterrain at start only
    int posXInTerrain = 0;              ///< sample column of the last stamp centre
    int posYInTerrain = 0;              ///< sample row of the last stamp centre
    int size = 1;                       ///< side of the square stamp, samples
    float desireHeight = 0.0f;          ///< normalised height written into every sample
    Vector3 previousCoordinates{};      ///< tool position relative to the terrain at the last stamp
    TerrainData::Block heights;         ///< size × size samples of desireHeight, built at start
    TerrainData::Block OriginalHeight;  ///< unused by the stamp
    int level = 0;                      ///< unused by the stamp
    std::string paintLayer = "dirt";    ///< terrain layer painted under a stamp ("" paints none)
    float paintWeight = 0.85f;          ///< opacity of that paint, 0..1

    /// Stamps are dropped unless they lie within this many samples, whatever the terrain's size.
    static constexpr int kStampBound = 513;

    void Start() override;
    void Update() override;

private:
    TerrainData::Block m_lifted;  ///< heights raised onto a level's shaped ground
};

}  // namespace gw
