#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Terrain;
class ResetTerrainHeight;

/// A level's hillside: while it is enabled, the ground of `terrain` rises by `rise` metres along a
/// `size.x` × `size.y` metre stretch centred under this object (rising along the object's own +z,
/// eased at both ends), stays that high for `top` metres beyond, and blends into the ground round
/// it over `shoulder` metres at the sides and past the top. The shape goes through the terrain's
/// ResetTerrainHeight, so it is the ground the leveler's and roller's restores bring back and the
/// tools dig into; disabling it (or the level's scene going) puts the flat ground back.
class TerrainSlope : public Behaviour {
public:
    Ref<Terrain> terrain;        ///< the ground shaped (the active terrain when none is set)
    Vector2 size{10.0f, 30.0f};  ///< metres across (x) and along the rise (z)
    float rise = 3.0f;           ///< metres the ground gains from the low end to the top
    float top = 0.0f;            ///< metres of high ground beyond the top before it falls away
    float shoulder = 6.0f;       ///< metres over which the shape blends into the ground round it

    /// Metres the shape raises the ground at a point `local` metres from this object along its own
    /// x and z axes.
    float LiftAt(float localX, float localZ) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<ResetTerrainHeight> m_applied;  ///< where the shape was applied
};

}  // namespace gw
