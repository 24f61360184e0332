/*
 * Presents a terrain's height data to the physics as a collider: ResolveData picks the data,
 * geometry describes its placement and extent, and the two shape tests pass the collider itself to
 * the physics world, which does the computing. Without a world both tests report no hit.
 */
#include "platform/terrain/terrain_collider.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"
#include "platform/terrain/terrain.h"

namespace gw {

std::shared_ptr<TerrainData> TerrainCollider::ResolveData() const {
    if (terrainData) return terrainData;
    if (Terrain* terrain = GetComponent<Terrain>()) {
        terrain->EnsureData();
        return terrain->terrainData;
    }
    return nullptr;
}

ColliderGeometry TerrainCollider::geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Terrain;
    // For this shape center holds the terrain's corner, not its middle, although halfExtents is
    // half the data's size.
    g.center = transform()->position();
    g.rotation = Quaternion::identity();
    std::shared_ptr<TerrainData> data = ResolveData();
    if (data) g.halfExtents = data->size() * 0.5f;
    return g;
}

bool TerrainCollider::RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->impl().RaycastTerrain(*this, ray, maxDistance, distance, normal);
}

bool TerrainCollider::OverlapsSphereShape(const Vector3& center, float radius) const {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->impl().TerrainOverlapsSphere(*this, center, radius);
}

}  // namespace gw
