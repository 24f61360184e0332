#pragma once

namespace gw {

class Behaviour;
class Collider;

/// The collider nearest below `tool`: a ray from its object's position along the object's own
/// downward direction (local −y in world space), at most `maxDistance` metres. Null when it hits
/// nothing.
Collider* CastDown(const Behaviour& tool, float maxDistance);

/// When the ray below `tool` (as CastDown) hits a collider tagged "Terrain", that object's
/// ResetTerrainHeight puts the whole map back. True when it did.
bool RestoreTerrainBelow(const Behaviour& tool, float maxDistance);

}  // namespace gw
