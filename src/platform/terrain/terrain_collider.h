#pragma once

#include <memory>

#include "platform/physics/collider.h"
#include "platform/terrain/terrain_data.h"

namespace gw {

/// The solid ground of a terrain: a height field over its TerrainData, read in place (edits are felt
/// by bodies and casts at once). Always static and solid (isTrigger is not looked at); the data's
/// corner sits at the object's position, rotation and scale of the object are not applied.
class TerrainCollider : public Collider {
public:
    /// The heights; when null, those of the Terrain on the same object.
    std::shared_ptr<TerrainData> terrainData;

    /// The data this collider stands on: terrainData, or the same object's Terrain's (built if
    /// needed). Null when there is neither.
    std::shared_ptr<TerrainData> ResolveData() const;

    ColliderGeometry geometry() const override;

protected:
    bool RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;
    bool OverlapsSphereShape(const Vector3& center, float radius) const override;
};

}  // namespace gw
