#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/ray.h"
#include "platform/physics/raycast_hit.h"

namespace gw {

class Collider;

/// Queries against the current physics world. Casts see every pose set up to the call (transforms
/// moved this frame included), never hit triggers, and never hit a collider the ray starts inside.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    /// Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// Nearest hit along the ray within maxDistance metres, on colliders of the masked layers.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    /// Every collider the ray hits (one hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
    /// Nearest hit on the segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers);
    /// Colliders of the masked layers that overlap the sphere (triggers too unless excluded).
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                bool includeTriggers = true);

    /// How deep (m) a solid collider's shape goes into the solid colliders around it, 0 when it
    /// only touches them or meets none. Its own body's colliders, triggers and the colliders `ignore`
    /// says yes to do not count.
    static float Penetration(const Collider& collider, const std::function<bool(const Collider&)>& ignore = {});

    /// Gravity of the world, m/s² (default 0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    /// Hands every transform change made so far to the physics (casts do this by themselves).
    static void SyncTransforms();
};

}  // namespace gw
