#pragma once

#include "platform/core/math.h"

namespace gw {

class Behaviour;
class Collider;
class ResetTerrainHeight;
class Terrain;

/// The collider nearest below `tool`: a ray from its object's position along the object's own
/// downward direction (local −y in world space), at most `maxDistance` metres. Null when it hits
/// nothing.
Collider* CastDown(const Behaviour& tool, float maxDistance);

/// When the ray below `tool` (as CastDown) hits a collider tagged "Terrain", that object's
/// ResetTerrainHeight puts the whole map back. True when it did.
bool RestoreTerrainBelow(const Behaviour& tool, float maxDistance);

/// The terrain the ray below a tool hits (a collider tagged "Terrain"), with the keeper of its
/// starting heights; both null when the ray meets anything else or nothing.
struct GroundBelow {
    Terrain* terrain = nullptr;
    ResetTerrainHeight* keeper = nullptr;
};
GroundBelow TerrainBelow(const Behaviour& tool, float maxDistance);

/// World height of the ground of `terrain` under `worldPosition`.
float GroundHeightAt(const Terrain& terrain, const Vector3& worldPosition);

/// World height of the ground `below` a tool as it started (before any tool worked it), from its
/// keeper of heights; the ground as it is where there is none.
float UnworkedGroundAt(const GroundBelow& below, const Vector3& worldPosition);

/// The metres a tool travels (seen from above) while it works: each Step with `working` gives the
/// distance from the last working step; a step without work, or a jump further than a machine
/// goes in one frame, starts the measure again.
class TravelMeter {
public:
    static constexpr float kMaxStep = 1.0f;  ///< m in one frame; more is a jump, not travel

    float Step(const Vector3& position, bool working);
    void Restart() { m_has = false; }

private:
    Vector3 m_last{};
    bool m_has = false;
};

}  // namespace gw
