#pragma once

// Bullet lives here and in the physics .cpp files only; game code never sees it.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/terrain/terrain_data.h"

namespace gw {
class Behaviour;
class GameObject;
class Rigidbody;
class TerrainCollider;
class TerrainData;
class Transform;
}  // namespace gw

namespace gw::physics_detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

/// What a Bullet object's user index says its user pointer is.
enum ObjectKind : int { kKindNone = 0, kKindCollider = 1, kKindBody = 2 };

/// Broadphase groups. Pairs form only when each side's group is in the other's mask, so static ×
/// static, static × kinematic and kinematic × kinematic solids never pair, and a static trigger only
/// pairs with what belongs to a body.
enum FilterGroup : int {
    kGroupStaticSolid = 1 << 6,
    kGroupDynamic = 1 << 7,
    kGroupKinematic = 1 << 8,
    kGroupStaticSensor = 1 << 9,
    kGroupBodySensor = 1 << 10,
};

struct BodyEntry;
class VehicleImpl;

/// The lowest and highest sample of each square of kCells × kCells cells of a height field, so
/// that a ray can pass over the squares it cannot touch. Squares are brought up to date when a ray
/// first needs them after an edit.
struct HeightChunks {
    static constexpr int kCells = 16;
    int perSide = 0;            ///< squares along x and along z (0: not built yet)
    std::vector<float> lo, hi;  ///< normalised heights
    std::vector<char> stale;

    void Reset() { perSide = 0; }
    /// Marks the squares holding samples of `rect` (and their shared edges) stale.
    void Invalidate(const HeightRect& rect, int samples);
    /// The square's range, brought up to date from `heights` (samples² row-major) when stale.
    void Range(int cx, int cz, const float* heights, int samples, float& low, float& high);
};

/// A registered collider: its Bullet shape and where it sits (its own object, or a child of its
/// body's compound shape).
struct ColliderEntry {
    Collider* collider = nullptr;  ///< null once removed (freed at the next sync)
    std::uint64_t serial = 0;      ///< of the current registration; overlaps are keyed by it
    bool isTerrain = false;
    bool placed = false;
    BodyEntry* owner = nullptr;
    bool trigger = false;
    const Transform* transform = nullptr;  ///< the collider's (fixed for its life)

    std::unique_ptr<btCollisionShape> shape;
    ColliderGeometry shapeGeometry;  ///< what `shape` was made from (dimensions)
    /// Its own Bullet object: static solids (a body of mass 0) and triggers.
    std::unique_ptr<btCollisionObject> object;
    btTransform pose = btTransform::getIdentity();  ///< own object: world pose; compound child: local
    int childIndex = -1;

    // What the last sync saw: nothing to do while the transforms, the settings and the bodies stay.
    std::uint64_t syncedStamp = 0;   ///< Transform::changeCount() then
    std::uint64_t syncedBodies = 0;  ///< the world's body revision then
    ColliderShapeKey syncedKey;

    // Terrain colliders.
    HeightChunks chunks;
    std::shared_ptr<TerrainData> terrain;
    std::uint64_t terrainLayout = 0;
    int terrainListener = 0;
};

/// A registered Rigidbody.
struct BodyEntry {
    Rigidbody* rb = nullptr;  ///< null once removed (freed at the next sync)
    GameObject* object = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> children;  ///< solid colliders, in compound order
    bool compoundDirty = true;
    bool inWorld = false;
    bool settingsApplied = false;
    float mass = 1.0f;
    bool kinematic = false;
    bool gravity = true;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool freeze = false;
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    bool hasWritten = false;
    bool wasActive = true;
    Vector3 stepStartVelocity;
    btVector3 localInertia{1, 1, 1};
    /// The pose was synced at Transform::changeCount() `syncedStamp`, as a kinematic body or not.
    bool poseSynced = false;
    bool syncedKinematic = false;
    std::uint64_t syncedStamp = 0;
};

/// The Bullet world and everything registered in it.
class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);

    enum class SyncMode {
        Step,      ///< before a physics step: pending moves too
        Query,     ///< before a cast: everything solid
        QueryAll,  ///< before an overlap query that may include triggers
    };
    /// Brings Bullet up to date with the scene: registrations, owners, shapes, settings, poses.
    void Sync(SyncMode mode);
    void Step(float dt);

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 RaycastHit* nearest, std::vector<RaycastHit>* all);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         bool includeTriggers);
    float Penetration(const Collider& collider, const std::function<bool(const Collider&)>& ignore);
    bool RaycastTerrain(const TerrainCollider& c, const Ray& ray, float maxDistance, float& distance,
                        Vector3& normal);
    /// Bullet's ray test of the height field on the ray's stretch from t0 to t1 (metres).
    bool RaycastTerrainSpan(ColliderEntry& e, const Ray& ray, float t0, float t1, const btTransform& pose,
                            float& distance, Vector3& normal);
    bool TerrainOverlapsSphere(const TerrainCollider& c, const Vector3& center, float radius);

    Vector3 gravity() const { return FromBt(m_world->getGravity()); }
    void SetGravity(const Vector3& g);
    PhysicsWorld::Stats stats() const;

    /// The Bullet body of a Rigidbody that is simulated, or null.
    static btRigidBody* BodyOf(const Rigidbody& rb);

    /// Raycast vehicles: attached to their chassis before each step, wheel poses read after it.
    void AddVehicle(VehicleImpl* v);
    void RemoveVehicle(VehicleImpl* v);

private:
    struct PairKey {
        std::uint64_t a = 0;  ///< the smaller serial
        std::uint64_t b = 0;
        bool operator==(const PairKey&) const = default;
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct Overlap {
        PairKey key;
        Ref<Collider> a;  ///< the collider of serial key.a
        Ref<Collider> b;
    };
    struct Contact {
        PairKey key;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind;
        PairKey key;
        Ref<Collider> a;
        Ref<Collider> b;
        Collision forA;  ///< collision events: what side a is told
        Collision forB;
    };

    ColliderEntry* NewSerial(ColliderEntry& e);
    void ForgetPairs(std::uint64_t serial);
    BodyEntry* FindOwner(const Collider& c) const;
    void Unplace(ColliderEntry& e);
    void Place(ColliderEntry& e, const ColliderGeometry& g);
    bool RefreshShape(ColliderEntry& e, const ColliderGeometry& g);
    void RefreshTerrain(ColliderEntry& e);
    void UpdateOwnPose(ColliderEntry& e, const ColliderGeometry& g);
    void UpdateChildPose(ColliderEntry& e, const ColliderGeometry& g);
    void ApplySettings(BodyEntry& b);
    void RebuildCompound(BodyEntry& b);
    void SyncBodyPose(BodyEntry& b, bool applyMoves);
    void AddBodyToWorld(BodyEntry& b);
    void RemoveBodyFromWorld(BodyEntry& b);
    int BodyGroup(const BodyEntry& b) const;
    static int MaskOf(int group);
    void WakeBodiesOver(const ColliderEntry& terrain, const HeightRect& rect);

    ColliderEntry* EntryOf(const btCollisionObject* o, const btCollisionShape* leaf, int childIndex) const;
    /// The exact test of a convex trigger (or a convex collider against a trigger height field) and
    /// a height field, stopping at the first touching triangle. False when the pair is of another
    /// kind (then Bullet's pair test serves); otherwise the touching pair, if any, is added.
    bool SensorTouchesTerrain(const btCollisionObject* a, const btCollisionObject* b,
                              std::vector<std::pair<ColliderEntry*, ColliderEntry*>>& pairs);
    void DetectTriggers(std::vector<Event>& events);
    void DetectContacts(std::vector<Event>& events);
    void Deliver(std::vector<Event>& events);
    void DeliverTo(const ColliderEntry* self, EventKind kind, Collider& other, Collision* collision);
    bool TestCollider(const ColliderEntry& e, const Vector3& origin, const Vector3& direction,
                      float maxDistance, float& distance, Vector3& normal);

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    std::vector<std::unique_ptr<ColliderEntry>> m_colliders;
    std::vector<std::unique_ptr<BodyEntry>> m_bodies;
    std::unordered_map<const GameObject*, BodyEntry*> m_bodyByObject;
    std::unordered_map<std::uint64_t, ColliderEntry*> m_bySerial;
    /// Shapes replaced while a compound still pointed at them; freed at the end of the sync.
    std::vector<std::unique_ptr<btCollisionShape>> m_retiredShapes;
    std::vector<Overlap> m_overlaps;  ///< sorted by key
    std::vector<Contact> m_contacts;  ///< sorted by key
    std::vector<VehicleImpl*> m_vehicles;
    /// Behaviours of the object a trigger or collision call goes to (kept to spare an allocation per
    /// delivery; deliveries do not nest).
    std::vector<Ref<Behaviour>> m_receivers;
    std::uint64_t m_nextSerial = 1;
    /// Grows whenever a body is added or removed (colliders then look for their owner again).
    std::uint64_t m_bodyRevision = 1;
    std::size_t m_lastExactTests = 0;
    bool m_delivering = false;
};

}  // namespace gw::physics_detail
