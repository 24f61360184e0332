#pragma once

#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/terrain/terrain_data.h"

namespace gw {

/// A height-field ground. Its heights live in `terrainData`, laid out over size.x × size.z metres
/// from the object's position (rotation and scale of the object are not applied). A scene declares
/// a terrain through the initial-shape fields below; the data is built from them when the terrain
/// first needs it (at Awake), unless code assigned terrainData before.
class Terrain : public Behaviour {
public:
    int heightmapResolution = 513;        ///< samples per side of a built terrain
    Vector3 size{500.0f, 60.0f, 500.0f};  ///< metres: ground extent x, z and full height y
    float baseHeight = 0.0f;              ///< metres above the object's position, at the corner
    Vector2 slope{};                      ///< metres of rise per metre along x (slope.x) and z (slope.y)
    float hillHeight = 0.0f;              ///< metres, amplitude of rolling hills (0: none)
    float hillSpacing = 50.0f;            ///< metres between neighbouring hill tops

    /// The heights; shared with the TerrainCollider (and the renderer).
    std::shared_ptr<TerrainData> terrainData;

    /// The terrain the game works on: the first one enabled (null when none is).
    static inline Ref<Terrain> activeTerrain;
    /// Terrains that are enabled on active objects, in the order they became so (what is drawn).
    static const std::vector<Terrain*>& Visible();

    /// The data, built from the initial-shape fields when none is assigned yet.
    TerrainData* EnsureData();
    /// Writes the initial shape described by the fields into `data` (its resolution and size too).
    void BuildInitialShape(TerrainData& data) const;

    /// Height in metres of the ground under a world position, relative to the terrain's own position
    /// (add GetPosition().y for a world height). Positions outside are clamped to the edge.
    float SampleHeight(const Vector3& worldPosition) const;
    /// World position of the terrain's corner (sample 0, 0).
    Vector3 GetPosition() const;
    /// Runs the level-of-detail refresh that SetHeightsDelayLOD left pending.
    void ApplyDelayedHeightmapModification();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gw
