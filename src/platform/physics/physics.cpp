/*
 * Answers scene queries by looking up the physics world on each call and handing the work to its
 * Bullet-backed implementation, so no state is kept here. The single-hit ray and line overloads
 * all end in the Raycast that takes an origin, a direction and a hit. With no world, queries
 * report a miss, an empty list or zero.
 */
#include "platform/physics/physics.h"

#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"

namespace gw {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    // The null last argument asks for the nearest hit only; RaycastAll passes the opposite pair.
    // Without a world, `hit` is left untouched.
    return world && world->impl().Raycast(origin, direction, maxDistance, layerMask, &hit, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
    std::vector<RaycastHit> hits;
    if (PhysicsWorld* world = PhysicsWorld::Find())
        world->impl().Raycast(origin, direction, maxDistance, layerMask, nullptr, &hits);
    return hits;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask) {
    Vector3 d = end - start;
    float length = d.Magnitude();
    // Coincident ends have no direction, and dividing by their zero length would give NaNs.
    if (length <= 0.0f) return false;
    // Capping the cast at `length` ends it at `end`: from (0,0,0) to (0,3,4) it runs 5 along
    // (0,0.6,0.8).
    return Raycast(start, d / length, hit, length, layerMask);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              bool includeTriggers) {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return {};
    return world->impl().OverlapSphere(position, radius, layerMask, includeTriggers);
}

float Physics::Penetration(const Collider& collider, const std::function<bool(const Collider&)>& ignore) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->impl().Penetration(collider, ignore) : 0.0f;
}

Vector3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->gravity() : Vector3{0.0f, -9.81f, 0.0f};
}

void Physics::SetGravity(const Vector3& g) {
    // Uses Get rather than Find, so the call is not silently dropped as SyncTransforms is when
    // there is no world.
    PhysicsWorld::Get().SetGravity(g);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
}

}  // namespace gw
