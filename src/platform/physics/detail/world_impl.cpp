/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies, and turns its results
 * into events and query answers. Registering a component only makes an entry; Sync later builds or
 * updates the Bullet side from the transforms, colliders first and then bodies, whose compound
 * shapes are made of the solid colliders below them. Step runs that sync, lets the vehicles push,
 * simulates, writes dynamic poses back, and then compares trigger overlaps and contacts with those
 * of the step before to find what to deliver. Queries sync as well, gather candidates from the
 * broadphase and test each one exactly. Receivers may add, remove or query while events go out, so
 * entries are only marked dead then and are erased by a later sync.
 */
#include "platform/physics/detail/world_impl.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/detail/geometry.h"
#include "platform/physics/detail/vehicle_impl.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/terrain/terrain_collider.h"

namespace gw::physics_detail {

namespace {

// Given to bodies, static solids and terrain alike. With the averaging below, two of them meet at
// (0.6 + 0.6) / 2 = 0.6, where Bullet's default product would give 0.36.
constexpr float kFriction = 0.6f;
/// A new solid contact counts once the shapes are this close (metres); it lasts while Bullet keeps
/// its contact points (up to its breaking distance), so resting contacts do not flicker.
constexpr float kContactEnterDistance = 0.01f;
/// Bodies slower than these (m/s, rad/s) for two seconds fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
/// Longest ray Bullet's broadphase is asked about, metres.
constexpr float kMaxRayLength = 1.0e6f;
/// Tolerances for treating a compound child's local pose as unchanged (metres, quaternion units).
constexpr float kPoseEpsilon = 1e-6f;

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Place sets this flag on triggers; bodies, static solids and terrain are left without it, so it
// tells the two kinds apart without looking up an entry.
bool IsSensor(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

/// Trigger pairs get exact tests of their own after the step; Bullet computes no contacts for them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Returning here leaves the pair in the broadphase's pair cache, which is where DetectTriggers
    // picks it up after the step.
    if (IsSensor(a) || IsSensor(b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

/// The latest change of a transform or of any of its parents.
std::uint64_t LatestChange(const Transform* t) {
    // Parents count because moving an ancestor moves the world pose without touching the child.
    // Sync compares the result with the counter value it stored, so one walk up the hierarchy
    // replaces recomputing a pose.
    std::uint64_t latest = 0;
    for (; t; t = t->parent()) latest = std::max(latest, t->changeStamp());
    return latest;
}

btTransform PoseOf(const ColliderGeometry& g) {
    return btTransform(ToBt(g.rotation), ToBt(g.center));
}

// An exact comparison: any difference counts as a move. An object left alone gives the same
// numbers again, so no tolerance is needed here, unlike in NearPose.
bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

bool NearPose(const btTransform& a, const btTransform& b) {
    btVector3 dp = a.getOrigin() - b.getOrigin();
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    // A quaternion and its negative are the same rotation, so the smaller of the two distances is
    // taken; otherwise a mere change of sign would look like a large turn.
    float dq = std::min((qa - qb).length2(), (qa + qb).length2());
    return dp.length2() <= kPoseEpsilon * kPoseEpsilon && dq <= kPoseEpsilon * kPoseEpsilon;
}

// Centre and rotation are left out on purpose: a collider that only moved keeps its Bullet shape
// and gets a new pose instead.
bool SameDimensions(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.shape == b.shape && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfHeight == b.halfHeight && a.axis == b.axis;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g) {
    // Smallest half size or radius handed to Bullet, so that a collider scaled to zero still gives
    // a usable shape.
    constexpr float kTiny = 1e-4f;
    switch (g.shape) {
        case ColliderShape::Box: {
            Vector3 h{std::max(g.halfExtents.x, kTiny), std::max(g.halfExtents.y, kTiny),
                      std::max(g.halfExtents.z, kTiny)};
            // For a smallest half size of 0.05 m the margin set below is 0.2 × 0.05 = 0.01 m; from
            // 0.2 m upwards the cap of 0.04 m applies.
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // The margin lies inside the box; thin boxes need a thinner one.
            box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
            return box;
        }
        case ColliderShape::Sphere: return std::make_unique<btSphereShape>(std::max(g.radius, kTiny));
        case ColliderShape::Capsule: {
            float r = std::max(g.radius, kTiny);
            // Bullet's capsule height is the distance between the cap centres, without the caps,
            // so it is twice halfHeight and not the overall length.
            float h = 2.0f * g.halfHeight;
            if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        // A terrain gets null here; RefreshTerrain builds its height field itself.
        case ColliderShape::Terrain: break;
    }
    return nullptr;
}

/// Pose of the height field's Bullet object: the shape is centred on its bounds.
btTransform TerrainPose(const Vector3& corner, const Vector3& size) {
    // For a corner at height 0 and a terrain 100 m high the pose's origin lies at height 50. The
    // rotation is the identity, so a turned terrain object does not turn its ground.
    return btTransform(btQuaternion::getIdentity(), ToBt(corner + size * 0.5f));
}

/// Pose of a collider's shape relative to the body `bodyTransform`, composed from the local
/// transforms in between (exact and repeatable: no round trip through world space). Positions in
/// metres of the body's unscaled frame.
btTransform ChildPose(const Collider& c, const Vector3& localCenter, const Transform* bodyTransform) {
    // When the collider sits on the body's own object the loop does not run, and the centre is
    // only scaled by the body. Otherwise each level between them is applied from the inside out.
    Vector3 p = localCenter;
    Quaternion q = Quaternion::identity();
    for (const Transform* t = c.transform(); t && t != bodyTransform; t = t->parent()) {
        // Scale, then rotate, then translate, as a transform applies to its children. Each
        // parent's rotation goes on the left for the same reason.
        p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
        q = t->localRotation() * q;
    }
    // Bullet bodies carry no scale, so the body's own is put into the offset here, once. A centre
    // at (0, 1, 0) on an unscaled child at (0, 2, 0) becomes (0, 3, 0), and with a body scale of
    // 2, (0, 6, 0).
    p = Vector3::Scale(bodyTransform->lossyScale(), p);
    return btTransform(ToBt(q.Normalized()), ToBt(p));
}

// Collects what the broadphase finds near the ray. These are candidates by bounding box only; the
// caller does the exact tests.
struct GatherRay : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct GatherAabb : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

/// A contact result that only notes whether any point touches or overlaps (distance <= 0).
struct TouchResult : btManifoldResult {
    bool touching = false;
    TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {}
    // Replaces the base version, which would store the point in a manifold; no manifold is set for
    // these tests.
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth <= 0.0f) touching = true;
    }
};

/// Whether a convex shape touches a concave one (the height field): the triangles under the convex
/// shape's bounds are tested one by one as Bullet's own pair test does, but the first touching
/// triangle ends the work (the rest are skipped) instead of every triangle's contact being collected.
struct FirstTouchingTriangle : btTriangleCallback {
    btDispatcher* dispatcher = nullptr;
    const btDispatcherInfo* info = nullptr;
    const btCollisionObjectWrapper* convex = nullptr;
    const btCollisionObjectWrapper* concave = nullptr;
    btScalar triangleMargin = 0.0f;
    btVector3 aabbMin, aabbMax;  ///< the convex shape's bounds in the concave shape's space
    bool touching = false;

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        // Bullet goes on calling this for the remaining triangles whatever happens here, so once a
        // touch is known each further call returns at once.
        if (touching || !TestTriangleAgainstAabb2(triangle, aabbMin, aabbMax)) return;
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        shape.setMargin(triangleMargin);
        btCollisionObjectWrapper wrap(concave, &shape, concave->getCollisionObject(),
                                      concave->getWorldTransform(), partId, triangleIndex);
        // Asked for without a manifold. The algorithm comes from the dispatcher's own memory, so
        // it must be given back below on the way out; null means that no algorithm fits this pair
        // of shapes.
        btCollisionAlgorithm* algorithm =
            dispatcher->findAlgorithm(convex, &wrap, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
        if (!algorithm) return;
        TouchResult result(convex, &wrap);
        algorithm->processCollision(convex, &wrap, *info, &result);
        // Destroyed in place and then handed back to the dispatcher. A plain delete would be
        // wrong, because the dispatcher owns the memory.
        algorithm->~btCollisionAlgorithm();
        dispatcher->freeCollisionAlgorithm(algorithm);
        touching = result.touching;
    }
};

// The numbers are EventKind values cast to int by DeliverTo, so this switch has to be kept in the
// same order as that enum.
const char* EventName(int kind) {
    switch (kind) {
        case 0: return "OnTriggerEnter";
        case 1: return "OnTriggerStay";
        case 2: return "OnTriggerExit";
        default: return "OnCollisionEnter";
    }
}

}  // namespace

// ---------------------------------------------------------------- set-up

WorldImpl::WorldImpl() {
    // These two callbacks are Bullet globals: they hold for every Bullet world in the process, not
    // just this one.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    // Each later object keeps plain pointers to the earlier ones, so the configuration,
    // dispatcher, broadphase and solver must be there before the world and must outlive it.
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_dispatcher->setNearCallback(&NearCallback);
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get());
    m_world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static objects and triggers get their bounds refreshed when they move, not every step.
    m_world->setForceUpdateAllAabbs(false);
}

WorldImpl::~WorldImpl() {
    // A vehicle may live longer than the world. Detaching clears its world pointer, so that its
    // destructor does not call back into this object, and drops its Bullet vehicle while the
    // chassis body still exists.
    for (VehicleImpl* v : m_vehicles) v->Detach();
    m_vehicles.clear();
    for (auto& b : m_bodies) {
        if (b->inWorld) m_world->removeRigidBody(b->body.get());
        // A Rigidbody that outlives the world then has no entry, and BodyOf returns null for it.
        if (b->rb) b->rb->m_entry = nullptr;
    }
    for (auto& e : m_colliders) {
        if (e->object) m_world->removeCollisionObject(e->object.get());
        // The listener holds this world and the entry by plain pointer, and the terrain data is
        // shared and may live on, so it has to be taken off before the entry goes.
        if (e->terrain && e->terrainListener) e->terrain->RemoveChangeListener(e->terrainListener);
    }
    m_bodies.clear();
    m_colliders.clear();
    m_retiredShapes.clear();
}

void WorldImpl::SetGravity(const Vector3& g) {
    m_world->setGravity(ToBt(g));
    // Bullet passes a new gravity on to active bodies in its world. This loop also reaches
    // sleeping bodies and those not added yet; it does not wake them.
    for (auto& b : m_bodies) {
        if (b->rb && b->gravity && !b->kinematic) b->body->setGravity(ToBt(g));
    }
}

PhysicsWorld::Stats WorldImpl::stats() const {
    PhysicsWorld::Stats s;
    // Removed bodies and colliders stay in the lists until a later sync, so only entries that
    // still have their component are counted.
    for (const auto& b : m_bodies) s.bodies += b->rb != nullptr;
    for (const auto& e : m_colliders) s.colliders += e->collider != nullptr;
    s.triggerOverlaps = m_overlaps.size();
    s.exactTests = m_lastExactTests;
    s.contacts = m_contacts.size();
    return s;
}

btRigidBody* WorldImpl::BodyOf(const Rigidbody& rb) {
    // Null while the Rigidbody has no entry. The Bullet body is made once in AddBody and later
    // only gets new shapes, so the pointer stays the same until the entry goes; VehicleImpl
    // compares it to notice a new chassis.
    return rb.m_entry ? rb.m_entry->body.get() : nullptr;
}

void WorldImpl::AddVehicle(VehicleImpl* v) {
    m_vehicles.push_back(v);
}

void WorldImpl::RemoveVehicle(VehicleImpl* v) {
    auto it = std::find(m_vehicles.begin(), m_vehicles.end(), v);
    // A vehicle that is no longer in the list is left alone.
    if (it == m_vehicles.end()) return;
    v->Detach();
    m_vehicles.erase(it);
}

// ---------------------------------------------------------------- registration

void WorldImpl::AddCollider(Collider* c) {
    // Registering twice is harmless. Nothing is given to Bullet here: the next Sync sees that the
    // entry is not placed, finds its owner and builds the shape.
    if (c->m_entry) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = c;
    entry->transform = c->transform();
    entry->isTerrain = dynamic_cast<TerrainCollider*>(c) != nullptr;
    NewSerial(*entry);
    c->m_entry = entry.get();
    m_colliders.push_back(std::move(entry));
}

void WorldImpl::RemoveCollider(Collider* c) {
    ColliderEntry* e = c->m_entry;
    if (!e) return;
    // Its overlaps and contacts end here, without exit calls; the Bullet side goes at the next sync.
    ForgetPairs(e->serial);
    m_bySerial.erase(e->serial);
    // Serial 0 with a null collider marks the entry as dead. It is not freed here, because a
    // body's child list, Bullet user pointers or a running delivery may still point at it.
    e->serial = 0;
    e->collider = nullptr;
    c->m_entry = nullptr;
}

void WorldImpl::AddBody(Rigidbody* rb) {
    if (rb->m_entry) return;
    GameObject* go = rb->gameObject();
    // One body per object: a second Rigidbody gets no entry, so it stays out of the simulation. An
    // object whose body was removed can register again at once, since RemoveBody clears the map.
    if (m_bodyByObject.count(go)) {
        Log::Warning(go->Path() + ": a second Rigidbody on one object is ignored");
        return;
    }
    auto b = std::make_unique<BodyEntry>();
    b->rb = rb;
    b->object = go;
    // An empty stand-by shape, as a Bullet body is built here before its colliders are known;
    // RebuildCompound replaces it.
    b->compound = std::make_unique<btCompoundShape>(true);
    // The floor of 1e-6 kg keeps a mass of 0 from making the body static, which is how Bullet
    // reads a zero mass. No motion state is given, since Step reads the poses directly.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb->mass, 1e-6f), nullptr, b->compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    b->body->setUserIndex(kKindBody);
    btTransform pose(ToBt(go->transform()->rotation()), ToBt(go->transform()->position()));
    b->body->setWorldTransform(pose);
    b->body->setInterpolationWorldTransform(pose);
    // RemoveBody saves the velocities in the component, so a body that is switched off and on
    // again carries on at the speed it had.
    b->body->setLinearVelocity(ToBt(rb->m_velocity));
    b->body->setAngularVelocity(ToBt(rb->m_angularVelocity));
    rb->m_entry = b.get();
    m_bodyByObject[go] = b.get();
    // Colliders compare this number with the one from their last sync, so a change makes every
    // non-terrain collider look for its owner again, even if nothing moved.
    ++m_bodyRevision;
    m_bodies.push_back(std::move(b));
}

void WorldImpl::RemoveBody(Rigidbody* rb) {
    BodyEntry* b = rb->m_entry;
    if (!b) return;
    rb->m_velocity = FromBt(b->body->getLinearVelocity());
    rb->m_angularVelocity = FromBt(b->body->getAngularVelocity());
    auto it = m_bodyByObject.find(b->object);
    // The entry is erased only if it is this body's own, so that another body registered for the
    // object would keep its place.
    if (it != m_bodyByObject.end() && it->second == b) m_bodyByObject.erase(it);
    // A null component marks the body as dead; the next Sync outside a delivery releases its
    // colliders and frees it.
    b->rb = nullptr;
    rb->m_entry = nullptr;
    ++m_bodyRevision;
}

ColliderEntry* WorldImpl::NewSerial(ColliderEntry& e) {
    // A new serial is a new identity: events queued under the old one no longer pass the check in
    // Deliver, and overlaps found later count as new.
    if (e.serial) m_bySerial.erase(e.serial);
    e.serial = m_nextSerial++;
    m_bySerial[e.serial] = &e;
    return &e;
}

void WorldImpl::ForgetPairs(std::uint64_t serial) {
    // Removing in place keeps the order of the remaining pairs. Both lists must stay sorted by
    // key, for the merge in DetectTriggers and the binary search in DetectContacts.
    auto involves = [serial](const auto& p) { return p.key.a == serial || p.key.b == serial; };
    m_overlaps.erase(std::remove_if(m_overlaps.begin(), m_overlaps.end(), involves), m_overlaps.end());
    m_contacts.erase(std::remove_if(m_contacts.begin(), m_contacts.end(), involves), m_contacts.end());
}

BodyEntry* WorldImpl::FindOwner(const Collider& c) const {
    if (m_bodyByObject.empty()) return nullptr;
    // The walk starts at the collider's own object, so the nearest body wins when bodies are
    // nested.
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        auto it = m_bodyByObject.find(t->gameObject());
        if (it != m_bodyByObject.end()) return it->second;
    }
    return nullptr;
}

int WorldImpl::BodyGroup(const BodyEntry& b) const {
    return b.kinematic ? kGroupKinematic : kGroupDynamic;
}

int WorldImpl::MaskOf(int group) {
    // Bullet pairs two objects only when each one's mask holds the other's group, so a change has
    // to be made on both sides. As it stands, static solids meet neither each other nor kinematic
    // bodies nor static triggers, and two kinematic bodies do not meet; those pairs would cost
    // time in every step without any result.
    constexpr int kAll =
        kGroupStaticSolid | kGroupDynamic | kGroupKinematic | kGroupStaticSensor | kGroupBodySensor;
    switch (group) {
        case kGroupStaticSolid: return kGroupDynamic | kGroupBodySensor;
        case kGroupKinematic: return kGroupDynamic | kGroupStaticSensor | kGroupBodySensor;
        case kGroupStaticSensor: return kGroupDynamic | kGroupKinematic | kGroupBodySensor;
        default: return kAll;
    }
}

// ---------------------------------------------------------------- placing colliders

void WorldImpl::Unplace(ColliderEntry& e) {
    // Takes the collider out of Bullet but keeps its shape, owner and trigger flag, so the caller
    // may change those afterwards. It must run before the owner is replaced, because the old
    // owner's child list is searched here.
    if (e.object) {
        m_world->removeCollisionObject(e.object.get());
        e.object.reset();
    }
    if (e.owner) {
        auto& kids = e.owner->children;
        auto it = std::find(kids.begin(), kids.end(), &e);
        if (it != kids.end()) {
            kids.erase(it);
            // The erase shifts the children behind this one, so their childIndex values are stale
            // until RebuildCompound numbers them again.
            e.owner->compoundDirty = true;
        }
    }
    // The listener belongs to the data in e.terrain, so RefreshTerrain calls this before it stores
    // other data there.
    if (e.terrain && e.terrainListener) {
        e.terrain->RemoveChangeListener(e.terrainListener);
        e.terrainListener = 0;
    }
    e.childIndex = -1;
    e.placed = false;
}

void WorldImpl::Place(ColliderEntry& e, const ColliderGeometry& g) {
    // A solid collider under a body has no Bullet object of its own; it becomes a child of the
    // body's compound, built later in the same sync. The other cases below need e.shape, so
    // RefreshShape has to run first.
    if (e.owner && !e.trigger) {
        e.owner->children.push_back(&e);
        e.owner->compoundDirty = true;
        e.pose = ChildPose(*e.collider, g.localCenter, e.owner->object->transform());
        e.placed = true;
        return;
    }
    e.pose = PoseOf(g);
    int group = 0;
    if (!e.trigger) {
        // A mass of 0 makes this a static body for Bullet.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, e.shape.get(), btVector3(0, 0, 0));
        info.m_friction = kFriction;
        info.m_restitution = 0.0f;
        info.m_startWorldTransform = e.pose;
        e.object = std::make_unique<btRigidBody>(info);
        group = kGroupStaticSolid;
    } else {
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
        e.object->setWorldTransform(e.pose);
        int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Body triggers are moved by the body; static ones stay put unless their transform moves.
        flags |= e.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        e.object->setCollisionFlags(flags);
        group = e.owner ? kGroupBodySensor : kGroupStaticSensor;
    }
    // EntryOf and the queries get back from a Bullet object to its entry through this pointer; the
    // user index tells them that it is a ColliderEntry and not a BodyEntry.
    e.object->setUserPointer(&e);
    e.object->setUserIndex(kKindCollider);
    m_world->addCollisionObject(e.object.get(), group, MaskOf(group));
    // Their bounds are refreshed by the sync when they move, not by every step.
    e.object->forceActivationState(ISLAND_SLEEPING);
    e.placed = true;
}

bool WorldImpl::RefreshShape(ColliderEntry& e, const ColliderGeometry& g) {
    // Most syncs of a moving collider end here, since only its dimensions matter. Returns true
    // only when a new shape was made.
    if (e.shape && SameDimensions(e.shapeGeometry, g)) return false;
    std::unique_ptr<btCollisionShape> shape = MakeShape(g);
    if (!shape) return false;
    shape->setUserPointer(&e);
    std::unique_ptr<btCollisionShape> old = std::move(e.shape);
    e.shape = std::move(shape);
    e.shapeGeometry = g;
    if (e.placed) {
        if (e.object) {
            // The group is read before the object is removed, because removal destroys the
            // broadphase handle that holds it. Removing and adding again also drops the pairs and
            // contacts cached for the old shape.
            int group = e.object->getBroadphaseHandle()->m_collisionFilterGroup;
            m_world->removeCollisionObject(e.object.get());
            e.object->setCollisionShape(e.shape.get());
            m_world->addCollisionObject(e.object.get(), group, MaskOf(group));
            e.object->forceActivationState(ISLAND_SLEEPING);
        } else if (e.owner) {
            // The body's compound still points at the old shape until it is rebuilt, which happens
            // in the body loop of Sync.
            e.owner->compoundDirty = true;
        }
    }
    // Kept instead of freed, since a compound may still refer to it. Sync clears the retired
    // shapes at its end, after the compounds are rebuilt.
    if (old) m_retiredShapes.push_back(std::move(old));
    return true;
}

void WorldImpl::UpdateOwnPose(ColliderEntry& e, const ColliderGeometry& g) {
    if (!e.object) return;
    btTransform pose = PoseOf(g);
    if (SamePose(pose, e.pose)) return;
    e.pose = pose;
    e.object->setWorldTransform(pose);
    // The upcast gives null for triggers, which are plain collision objects. For static solids
    // both poses are set, so that Bullet sees a jump and not a motion between them.
    if (auto* rigid = btRigidBody::upcast(e.object.get())) rigid->setInterpolationWorldTransform(pose);
    // These objects are put to sleep and the world does not refresh sleeping objects' bounds, so
    // without this call the broadphase would go on finding the collider at its old place.
    m_world->updateSingleAabb(e.object.get());
}

void WorldImpl::UpdateChildPose(ColliderEntry& e, const ColliderGeometry& g) {
    BodyEntry& b = *e.owner;
    btTransform local = ChildPose(*e.collider, g.localCenter, b.object->transform());
    // The comparison is with the pose last applied, which is not updated on this return, so a slow
    // drift adds up until it passes the tolerance and is then applied.
    if (NearPose(local, e.pose)) return;
    e.pose = local;
    // The stored pose is enough in these cases: the compound is about to be rebuilt and reads
    // e.pose, or the child has no index in it yet.
    if (b.compoundDirty || e.childIndex < 0) return;
    b.compound->updateChildTransform(e.childIndex, local, true);
    // A sleeping body would otherwise not notice that its shape changed under it.
    b.body->activate(true);
    if (b.inWorld) m_world->updateSingleAabb(b.body.get());
}

void WorldImpl::RefreshTerrain(ColliderEntry& e) {
    auto* tc = static_cast<TerrainCollider*>(e.collider);
    std::shared_ptr<TerrainData> data = tc->ResolveData();
    // A terrain without data is taken out of the world. It comes back by itself once there is
    // data, since Sync refreshes terrains every time.
    if (!data) {
        if (e.placed) Unplace(e);
        e.terrain.reset();
        return;
    }
    Vector3 corner = tc->transform()->position();
    // With the same data in the same layout only the position can differ. Height edits need
    // nothing here, because the shape reads the array in place and the listener deals with the
    // rest.
    if (e.placed && data == e.terrain && data->layoutRevision() == e.terrainLayout) {
        btTransform pose = TerrainPose(corner, data->size());
        if (!SamePose(pose, e.pose)) {
            e.pose = pose;
            e.object->setWorldTransform(pose);
            btRigidBody::upcast(e.object.get())->setInterpolationWorldTransform(pose);
            m_world->updateSingleAabb(e.object.get());
        }
        return;
    }
    if (e.placed) Unplace(e);
    e.terrain = data;
    e.terrainLayout = data->layoutRevision();
    int n = data->heightmapResolution();
    // Reads the data's own array in place: edits are felt at once. Heights are normalised, so the
    // fixed range is 0..1, scaled to metres (with the sample spacing) by the local scaling.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(n, n, data->heights(), 0.0f, 1.0f, 1, false);
    Vector3 spacing = data->sampleSpacing();
    shape->setLocalScaling(ToBt(spacing));
    shape->setUserPointer(&e);
    // Queries reach this method too, so the old shape is retired like any other and freed by a
    // sync.
    if (e.shape) m_retiredShapes.push_back(std::move(e.shape));
    e.shape = std::move(shape);
    e.shapeGeometry = tc->geometry();
    e.pose = TerrainPose(corner, data->size());
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, e.shape.get(), btVector3(0, 0, 0));
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    info.m_startWorldTransform = e.pose;
    e.object = std::make_unique<btRigidBody>(info);
    e.object->setUserPointer(&e);
    e.object->setUserIndex(kKindCollider);
    m_world->addCollisionObject(e.object.get(), kGroupStaticSolid, MaskOf(kGroupStaticSolid));
    e.object->forceActivationState(ISLAND_SLEEPING);
    ColliderEntry* entry = &e;
    // The cached height ranges belong to the former data or layout, so they are dropped before the
    // new listener starts to mark squares stale.
    e.chunks.Reset();
    // The callback keeps the entry by plain pointer. Unplace and the destructor remove it, so it
    // cannot run after the entry has gone.
    e.terrainListener = data->AddChangeListener([this, entry](const HeightRect& r) {
        entry->chunks.Invalidate(r, entry->terrain ? entry->terrain->heightmapResolution() : 0);
        WakeBodiesOver(*entry, r);
    });
    e.placed = true;
}

void HeightChunks::Invalidate(const HeightRect& rect, int samples) {
    // With nothing cached yet there is nothing to mark; Range starts with every square stale.
    if (perSide == 0) return;
    // Neighbouring squares share the samples on their common edge, so the search starts one sample
    // earlier. A change to sample kCells gives (kCells - 1) / kCells = 0 here and 1 at the far
    // end, and both squares are marked.
    auto first = [](int s) { return std::max(s - 1, 0) / kCells; };
    int x0 = first(rect.x), z0 = first(rect.y);
    int x1 = std::min(std::min(rect.xEnd(), samples - 1) / kCells, perSide - 1);
    int z1 = std::min(std::min(rect.yEnd(), samples - 1) / kCells, perSide - 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) stale[static_cast<std::size_t>(z * perSide + x)] = 1;
}

// Gives the lowest and highest normalised height in one square of the field. Ranges are worked out
// when first asked for and kept until Invalidate marks them, so an edit costs nothing where no ray
// passes.
void HeightChunks::Range(int cx, int cz, const float* heights, int samples, float& low, float& high) {
    if (perSide == 0) {
        // The number of cells (samples - 1) divided by kCells, rounded up. If kCells were 16, 65
        // samples would give 63 / 16 + 1 = 4 squares and 66 samples 64 / 16 + 1 = 5, the last one
        // a single cell wide.
        perSide = (samples - 2) / kCells + 1;
        std::size_t n = static_cast<std::size_t>(perSide) * static_cast<std::size_t>(perSide);
        lo.assign(n, 0.0f);
        hi.assign(n, 0.0f);
        stale.assign(n, 1);
    }
    std::size_t i = static_cast<std::size_t>(cz * perSide + cx);
    if (stale[i]) {
        float l = 1e30f, h = -1e30f;
        // The end sample is included, because it is a corner of the square's last cells; left out,
        // a peak on the edge would be missing from the range. The last square stops at the last
        // sample.
        int xEnd = std::min((cx + 1) * kCells, samples - 1), zEnd = std::min((cz + 1) * kCells, samples - 1);
        for (int z = cz * kCells; z <= zEnd; ++z) {
            const float* row = heights + static_cast<std::size_t>(z) * static_cast<std::size_t>(samples);
            for (int x = cx * kCells; x <= xEnd; ++x) {
                l = std::min(l, row[x]);
                h = std::max(h, row[x]);
            }
        }
        lo[i] = l;
        hi[i] = h;
        stale[i] = 0;
    }
    low = lo[i];
    high = hi[i];
}

void WorldImpl::WakeBodiesOver(const ColliderEntry& e, const HeightRect& rect) {
    if (!e.terrain || !e.collider) return;
    Vector3 corner = e.collider->transform()->position();
    Vector3 spacing = e.terrain->sampleSpacing();
    // The cells around the changed samples.
    float x0 = corner.x + static_cast<float>(rect.x - 1) * spacing.x;
    // A sample shapes the cells on both sides of it, so the near bound lies one sample back: for
    // sample 10 at a spacing of 0.5 m it is 9 × 0.5 = 4.5 m from the corner.
    float x1 = corner.x + static_cast<float>(rect.xEnd()) * spacing.x;
    float z0 = corner.z + static_cast<float>(rect.y - 1) * spacing.z;
    float z1 = corner.z + static_cast<float>(rect.yEnd()) * spacing.z;
    for (auto& b : m_bodies) {
        if (!b->rb || !b->inWorld || b->kinematic) continue;
        btVector3 lo, hi;
        b->body->getAabb(lo, hi);
        // Only the footprint is compared, not the height, so a body far above the edit is woken
        // too. That costs little, while missing one would leave it hanging where ground was dug
        // away.
        if (hi.x() < x0 || lo.x() > x1 || hi.z() < z0 || lo.z() > z1) continue;
        // Contact points are kept in the ground's own frame, which an edit does not move: drop them so
        // the next step finds the new surface instead of holding the body on the old one.
        m_world->getPairCache()->cleanProxyFromPairs(b->body->getBroadphaseHandle(), m_dispatcher.get());
        b->body->activate(true);
    }
}

// ---------------------------------------------------------------- bodies

void WorldImpl::ApplySettings(BodyEntry& b) {
    const Rigidbody& rb = *b.rb;
    float mass = std::max(rb.mass, 1e-6f);
    // Compares the component's fields with the values last applied, so a body nobody changed costs
    // a few comparisons. Reapplying them each time would wake every body at each sync, through the
    // activate at the end.
    bool changed = !b.settingsApplied || rb.isKinematic != b.kinematic || mass != b.mass ||
                   rb.useGravity != b.gravity || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
                   rb.freezeRotation != b.freeze;
    if (!changed) return;
    bool kinematicChanged = !b.settingsApplied || rb.isKinematic != b.kinematic;
    // The broadphase group depends on whether the body is kinematic and is fixed when it is added,
    // so the body leaves the world here; the end of Sync adds it again in its new group.
    if (kinematicChanged && b.inWorld) RemoveBodyFromWorld(b);
    // Makes the next pose sync take the transform as it is, instead of trusting a pose written
    // before the switch.
    if (kinematicChanged) b.hasWritten = false;
    b.kinematic = rb.isKinematic;
    b.mass = mass;
    b.gravity = rb.useGravity;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.freeze = rb.freezeRotation;
    b.settingsApplied = true;

    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags();
    if (b.kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // The world-frame inverse inertia too: left at the dynamic body's, the solver's contact
        // pushes would turn the kinematic body's pose in Bullet and a machine would pass through it.
        body.updateInertiaTensor();
        // A kinematic body is not static: Bullet must work out its velocity from its moves.
        body.setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // localInertia is per kilogram: a value of 2 gives 1000 for a mass of 500. Bullet reads a
        // zero inertia as one that cannot be turned, which is how freezeRotation works, along with
        // the angular factor below.
        btVector3 inertia = b.freeze ? btVector3(0, 0, 0) : b.localInertia * (b.mass);
        body.setMassProps(b.mass, inertia);
        body.updateInertiaTensor();
    }
    body.setAngularFactor(b.freeze ? 0.0f : 1.0f);
    if (b.freeze) body.setAngularVelocity(btVector3(0, 0, 0));
    int bodyFlags = body.getFlags();
    if (b.gravity) {
        body.setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet turns the acceleration into a force using the mass, so this has to come after
        // setMassProps.
        body.setGravity(m_world->getGravity());
    } else {
        // Without the flag, adding the body to the world or changing the world's gravity would
        // give it weight again.
        body.setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Bullet scales the velocity by (1 - damping) to the power of dt in each step, so this form
    // gives exp(-drag × dt) whatever the step length. A drag of 1 becomes a damping of about 0.632
    // and leaves about 37 % of the speed after one second. Negative drag counts as 0.
    body.setDamping(1.0f - std::exp(-std::max(b.drag, 0.0f)),
                    1.0f - std::exp(-std::max(b.angularDrag, 0.0f)));
    if (!b.kinematic) body.activate(true);
}

void WorldImpl::RebuildCompound(BodyEntry& b) {
    // Contacts cached by Bullet hold child indices of the old compound. Taking the body out drops
    // them, so no contact is matched to the wrong collider afterwards.
    if (b.inWorld) RemoveBodyFromWorld(b);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderEntry* e = b.children[i];
        // A child's index in the compound equals its place in the children list. EntryOf relies on
        // this to turn a contact's index back into a collider.
        e->childIndex = static_cast<int>(i);
        compound->addChildShape(e->pose, e->shape.get());
    }
    // The body gets the new compound before the old one is freed by the assignment that follows.
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    // Inertia per kilogram, from the compound's bounds (a box around the shapes).
    btVector3 unit(0.1f, 0.1f, 0.1f);
    // A body without colliders keeps the 0.1 per kilogram, so it can still turn; with zero inertia
    // Bullet would treat its rotation as locked.
    if (!b.children.empty()) b.compound->calculateLocalInertia(1.0f, unit);
    b.localInertia = unit;
    // ApplySettings ran earlier in the same sync with the inertia of the old compound, so the mass
    // properties are set again from the new one.
    if (!b.kinematic && b.settingsApplied) {
        b.body->setMassProps(b.mass, b.freeze ? btVector3(0, 0, 0) : unit * b.mass);
        b.body->updateInertiaTensor();
        if (b.gravity) b.body->setGravity(m_world->getGravity());
    }
    b.compoundDirty = false;
    b.body->activate(true);
}

void WorldImpl::SyncBodyPose(BodyEntry& b, bool /*applyMoves*/) {
    Transform* t = b.object->transform();
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    btRigidBody& body = *b.body;
    // For a kinematic body the transform leads and the Bullet body follows at every sync. For a
    // dynamic one Bullet leads, and the transform counts only when something other than Step
    // changed it.
    if (b.kinematic) {
        btTransform pose(ToBt(q), ToBt(p));
        if (!SamePose(pose, body.getWorldTransform())) {
            body.setWorldTransform(pose);
            // The step works out the velocity from the last step's pose to this one.
            if (!b.inWorld) body.setInterpolationWorldTransform(pose);
            if (b.inWorld) m_world->updateSingleAabb(&body);
        }
        return;
    }
    // The transform still holds what Step wrote, so there is nothing to pass on. Going further
    // would overwrite Bullet's pose with a rounded copy and wake the body after every step.
    if (b.hasWritten && p == b.writtenPosition && q == b.writtenRotation) return;
    // Placed by code (or first seen): the body jumps there and keeps its velocity.
    btTransform pose(ToBt(q), ToBt(p));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
    b.writtenPosition = p;
    b.writtenRotation = q;
    b.hasWritten = true;
    if (b.inWorld) m_world->updateSingleAabb(&body);
}

void WorldImpl::AddBodyToWorld(BodyEntry& b) {
    int group = BodyGroup(b);
    m_world->addRigidBody(b.body.get(), group, MaskOf(group));
    // Bullet skips sleeping kinematic bodies when it works out their velocities, so one that dozed
    // off would stop pushing what it touches.
    if (b.kinematic) b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.inWorld = true;
}

void WorldImpl::RemoveBodyFromWorld(BodyEntry& b) {
    m_world->removeRigidBody(b.body.get());
    b.inWorld = false;
}

// ---------------------------------------------------------------- sync

void WorldImpl::Sync(SyncMode mode) {
    // Moves asked for with MovePosition / MoveRotation happen at the step: transforms first, so that
    // what hangs below a moved body follows it in the same step.
    if (mode == SyncMode::Step) {
        // Done before the collider loop below reads any transform. Each request is cleared once
        // applied, so it moves the body a single time; queries leave it waiting for the step.
        for (auto& b : m_bodies) {
            if (!b->rb) continue;
            Rigidbody& rb = *b->rb;
            if (!rb.m_movePosition && !rb.m_moveRotation) continue;
            Transform* t = b->object->transform();
            if (rb.m_movePosition) t->SetPosition(*rb.m_movePosition);
            if (rb.m_moveRotation) t->SetRotation(*rb.m_moveRotation);
            rb.m_movePosition.reset();
            rb.m_moveRotation.reset();
        }
    }

    // Bodies removed since the last sync: their colliders look for a new owner.
    if (!m_delivering) {
        // Left out during a delivery: a receiver may cast a ray and so reach this point while
        // DeliverTo still holds plain pointers to entries.
        for (std::size_t i = 0; i < m_bodies.size();) {
            BodyEntry& b = *m_bodies[i];
            if (b.rb) {
                ++i;
                continue;
            }
            for (auto& e : m_colliders) {
                if (e->owner != &b) continue;
                // The whole body is going, so its list is emptied first and Unplace finds nothing
                // to erase in it. Triggers carried by the body are not in that list but are
                // released by the same loop.
                b.children.clear();
                Unplace(*e);
                e->owner = nullptr;
                if (e->collider) {
                    ForgetPairs(e->serial);
                    // The collider lives on as a static one or under another body, which counts as
                    // a new registration: its old overlaps are dropped and may start again with an
                    // enter.
                    NewSerial(*e);
                }
            }
            if (b.inWorld) RemoveBodyFromWorld(b);
            // The last body fills the gap, so i stays where it is and that body is looked at next.
            m_bodies[i] = std::move(m_bodies.back());
            m_bodies.pop_back();
        }
    }

    bool anyDead = false;
    for (auto& entry : m_colliders) {
        ColliderEntry& e = *entry;
        if (!e.collider) {
            if (e.placed) Unplace(e);
            anyDead = true;
            continue;
        }
        Collider& c = *e.collider;
        if (e.isTerrain) {
            // Called in every mode, as the data object or its layout can change without any
            // transform moving; an unchanged terrain returns early.
            RefreshTerrain(e);
            continue;
        }
        // Casts never see triggers: a collider that is and stays one can wait for the step.
        if (mode == SyncMode::Query && e.placed && e.trigger && c.isTrigger) continue;
        // Unchanged since the last sync: same transforms up to the root, settings and bodies.
        ColliderShapeKey key;
        // The cheap tests come first and the shape key is built only if they pass. That is why key
        // may still be empty after this and is fetched again below.
        bool same = e.placed && c.isTrigger == e.trigger && e.syncedBodies == m_bodyRevision &&
                    LatestChange(e.transform) <= e.syncedStamp && (key = c.shapeKey()) == e.syncedKey;
        if (same) continue;
        key = c.shapeKey();
        // Holds the transform change counter as of now. The test above takes the collider as
        // unmoved while neither its transform nor a parent carries a later stamp.
        e.syncedStamp = Transform::changeCount();
        e.syncedBodies = m_bodyRevision;
        e.syncedKey = key;
        BodyEntry* owner = FindOwner(c);
        // Colliders are not put under a body whose component is gone; such a body is waiting to be
        // freed.
        if (owner && !owner->rb) owner = nullptr;
        bool trigger = c.isTrigger;
        if (e.placed && (owner != e.owner || trigger != e.trigger)) {
            // A new registration: its overlaps end silently, and start afresh if they go on.
            Unplace(e);
            ForgetPairs(e.serial);
            NewSerial(e);
        }
        // Owner and trigger flag have to be set before Place, which chooses between compound child
        // and separate object by them, and after Unplace, which still needs the old owner.
        e.owner = owner;
        e.trigger = trigger;
        ColliderGeometry g = c.geometry();
        // Before Place, because a separate Bullet object is built around e.shape.
        RefreshShape(e, g);
        if (!e.placed) {
            Place(e, g);
            continue;
        }
        if (e.owner && !e.trigger)
            UpdateChildPose(e, g);
        else
            UpdateOwnPose(e, g);
    }

    // Bodies come after colliders, because the loop above fills the child lists and marks the
    // compounds that need a rebuild. Settings go first, since RebuildCompound uses the mass and
    // the kinematic flag.
    for (auto& bp : m_bodies) {
        BodyEntry& b = *bp;
        if (!b.rb) continue;
        ApplySettings(b);
        if (b.compoundDirty) RebuildCompound(b);
        // Step's own write raises a dynamic body's stamp, so after a step an awake body does go on
        // to SyncBodyPose, which then finds the written pose and returns. The stamp saves the work
        // for bodies at rest.
        bool unmoved = b.poseSynced && b.syncedKinematic == b.kinematic && (b.kinematic || b.hasWritten) &&
                       LatestChange(b.object->transform()) <= b.syncedStamp;
        if (!unmoved) {
            SyncBodyPose(b, mode == SyncMode::Step);
            b.poseSynced = true;
            b.syncedKinematic = b.kinematic;
            b.syncedStamp = Transform::changeCount();
        }
        if (!b.inWorld) AddBodyToWorld(b);
    }

    // Only now are dead entries free of references: they were unplaced above and the compounds
    // that held their shapes have been rebuilt.
    if (anyDead && !m_delivering) {
        m_colliders.erase(
            std::remove_if(m_colliders.begin(), m_colliders.end(),
                           [](const std::unique_ptr<ColliderEntry>& e) { return !e->collider; }),
            m_colliders.end());
    }
    if (!m_delivering) m_retiredShapes.clear();
}

// ---------------------------------------------------------------- the step

void WorldImpl::Step(float dt) {
    Sync(SyncMode::Step);
    // Taken after the sync but before wheels, gravity and contacts act, so collision events report
    // the speed the bodies met with and not what the solver left of it.
    for (auto& b : m_bodies) {
        if (b->rb) b->stepStartVelocity = FromBt(b->body->getLinearVelocity());
    }
    for (VehicleImpl* v : m_vehicles) v->BeforeStep(*m_world, dt);
    // With 0 substeps Bullet takes one step of exactly dt, without splitting or interpolating, so
    // the poses read below are those of the step itself.
    m_world->stepSimulation(dt, 0, dt);
    for (VehicleImpl* v : m_vehicles) v->CopyWheelPoses();

    // Dynamic bodies write their poses.
    for (auto& b : m_bodies) {
        if (!b->rb || !b->inWorld || b->kinematic) continue;
        bool active = b->body->isActive();
        // A body that fell asleep in this step is written once more, so the transform ends on its
        // final pose; after that it costs nothing.
        if (active || b->wasActive) {
            const btTransform& pose = b->body->getWorldTransform();
            Transform* t = b->object->transform();
            t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            // Read back from the transform instead of copied from Bullet, because passing through
            // parent transforms can round the values. SyncBodyPose compares exactly and would
            // otherwise take the difference for a move made by code.
            b->writtenPosition = t->position();
            b->writtenRotation = t->rotation();
            b->hasWritten = true;
        }
        b->wasActive = active;
    }
    // Triggers carried by dynamic bodies follow them.
    for (auto& e : m_colliders) {
        // Triggers on kinematic bodies are left out: those bodies do not move during the step, so
        // the sync has placed them already.
        if (e->collider && e->object && e->owner && e->owner->rb && !e->owner->kinematic) {
            UpdateOwnPose(*e, e->collider->geometry());
        }
    }
    // Overlaps are tested on the poses after the step.
    m_world->updateAabbs();
    // Finds the pairs for the new bounds; DetectTriggers reads them from the pair cache and would
    // otherwise see those from before the bodies moved.
    m_broadphase->calculateOverlappingPairs(m_dispatcher.get());

    std::vector<Event> events;
    // Everything is found before the first receiver runs, because receivers may change the lists
    // and the world these two methods walk through. Trigger events go out before collision events.
    DetectTriggers(events);
    DetectContacts(events);
    Deliver(events);
}

ColliderEntry* WorldImpl::EntryOf(const btCollisionObject* o, const btCollisionShape* leaf,
                                  int childIndex) const {
    // RefreshShape and RefreshTerrain store the entry in each shape, so a leaf shape answers
    // directly. A compound has no such pointer and falls through to the index.
    if (leaf && leaf->getUserPointer()) return static_cast<ColliderEntry*>(leaf->getUserPointer());
    // The index is ignored for a collider's own object: on a height field it is a triangle number,
    // not a child.
    if (o->getUserIndex() == kKindCollider) return static_cast<ColliderEntry*>(o->getUserPointer());
    if (o->getUserIndex() == kKindBody) {
        auto* b = static_cast<BodyEntry*>(o->getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
            return b->children[childIndex];
        // Without a usable index an only child is still certain. With several children the result
        // is null and callers skip the point.
        if (b->children.size() == 1) return b->children.front();
    }
    return nullptr;
}

bool WorldImpl::SensorTouchesTerrain(const btCollisionObject* a, const btCollisionObject* b,
                                     std::vector<std::pair<ColliderEntry*, ColliderEntry*>>& pairs) {
    auto isField = [](const btCollisionObject* o) {
        return o->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
    };
    // The return value says whether the pair was handled here, not whether it touches; a touch
    // shows as an entry in pairs. On false the caller runs Bullet's general pair test instead.
    const btCollisionObject* field = isField(a) ? a : isField(b) ? b : nullptr;
    const btCollisionObject* other = field == a ? b : a;
    // Only a single convex shape is handled. A body's compound, or any pair without a height
    // field, is left to contactPairTest.
    if (!field || other->getUserIndex() != kKindCollider || !other->getCollisionShape()->isConvex())
        return false;
    const auto* concaveShape = static_cast<const btConcaveShape*>(field->getCollisionShape());
    btCollisionObjectWrapper convexWrap(nullptr, other->getCollisionShape(), other,
                                        other->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper concaveWrap(nullptr, concaveShape, field, field->getWorldTransform(), -1, -1);
    FirstTouchingTriangle test;
    test.dispatcher = m_dispatcher.get();
    test.info = &m_world->getDispatchInfo();
    test.convex = &convexWrap;
    test.concave = &concaveWrap;
    test.triangleMargin = concaveShape->getMargin();
    // The other shape's pose as seen from the height field, since processAllTriangles expects
    // bounds in the field's own space.
    btTransform inField = field->getWorldTransform().inverse() * other->getWorldTransform();
    other->getCollisionShape()->getAabb(inField, test.aabbMin, test.aabbMax);
    // Grown by the triangle margin, so that triangles which touch only by their margin are not
    // passed over.
    btVector3 grow(test.triangleMargin, test.triangleMargin, test.triangleMargin);
    test.aabbMin -= grow;
    test.aabbMax += grow;
    concaveShape->processAllTriangles(&test, test.aabbMin, test.aabbMax);
    if (!test.touching) return true;
    // The collider entries in the order contactPairTest reports them.
    ColliderEntry* ea = EntryOf(a, a->getCollisionShape(), -1);
    ColliderEntry* eb = EntryOf(b, b->getCollisionShape(), -1);
    if (ea && eb && ea != eb) pairs.emplace_back(ea, eb);
    return true;
}

void WorldImpl::DetectTriggers(std::vector<Event>& events) {
    struct Found : btCollisionWorld::ContactResultCallback {
        const WorldImpl* world = nullptr;
        std::vector<std::pair<ColliderEntry*, ColliderEntry*>> pairs;
        bool needsCollision(btBroadphaseProxy*) const override { return true; }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports points where the shapes are close but apart; those have a
            // positive distance and do not count as overlap.
            if (cp.getDistance() > 0.0f) return 0;
            ColliderEntry* a = world->EntryOf(w0->getCollisionObject(), w0->getCollisionShape(), index0);
            ColliderEntry* b = world->EntryOf(w1->getCollisionObject(), w1->getCollisionShape(), index1);
            // One entry per pair of colliders, however many points they touch in.
            if (a && b && a != b && (pairs.empty() || pairs.back() != std::make_pair(a, b)))
                pairs.emplace_back(a, b);
            return 0;
        }
    } found;
    found.world = this;

    auto ownerOf = [](const btCollisionObject* o) -> const BodyEntry* {
        if (o->getUserIndex() == kKindBody) return static_cast<const BodyEntry*>(o->getUserPointer());
        return static_cast<const ColliderEntry*>(o->getUserPointer())->owner;
    };

    std::vector<Overlap> current;
    m_lastExactTests = 0;
    btBroadphasePairArray& pairs = m_world->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* oa = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (!IsSensor(oa) && !IsSensor(ob)) continue;
        const BodyEntry* owA = ownerOf(oa);
        // A trigger does not report the solid colliders or other triggers of its own body.
        if (owA && owA == ownerOf(ob)) continue;
        found.pairs.clear();
        if (!SensorTouchesTerrain(oa, ob, found.pairs)) m_world->contactPairTest(oa, ob, found);
        ++m_lastExactTests;
        for (auto [a, b] : found.pairs) {
            // Checked for each pair of colliders, because one Bullet object can stand for several:
            // a compound reports whichever of its children touch.
            if (!a->collider || !b->collider) continue;
            // The rule: a trigger on one side at least, a rigid body on one side at least.
            if (!(a->trigger || b->trigger) || !(a->owner || b->owner)) continue;
            if (a->owner && a->owner == b->owner) continue;
            // The smaller serial goes first, so a pair has the same key in each step, whatever
            // order Bullet gives it in.
            if (a->serial > b->serial) std::swap(a, b);
            current.push_back({{a->serial, b->serial}, a->collider, b->collider});
        }
    }
    // Sorted by key for the merge below. Sorting also brings together repeats that the check for
    // the last entry in Found could not see.
    std::sort(current.begin(), current.end(),
              [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
                  current.end());

    // Exits, then enters, then a stay for every pair overlapping now.
    std::size_t i = 0, j = 0;
    std::vector<Event> enters;
    // Walks two sorted lists side by side: a key only in the old one has ended, a key only in the
    // new one has begun. With 1-2 and 3-4 before and 1-2 and 5-6 now, 3-4 exits, 5-6 enters, and
    // both 1-2 and 5-6 get a stay.
    while (i < m_overlaps.size() || j < current.size()) {
        if (j == current.size() || (i < m_overlaps.size() && m_overlaps[i].key < current[j].key)) {
            events.push_back(
                {EventKind::TriggerExit, m_overlaps[i].key, m_overlaps[i].a, m_overlaps[i].b, {}, {}});
            ++i;
        } else if (i == m_overlaps.size() || current[j].key < m_overlaps[i].key) {
            enters.push_back({EventKind::TriggerEnter, current[j].key, current[j].a, current[j].b, {}, {}});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    for (Event& e : enters) events.push_back(std::move(e));
    // A pair that has just entered gets its first stay in the same step, right after the enters.
    for (const Overlap& o : current) events.push_back({EventKind::TriggerStay, o.key, o.a, o.b, {}, {}});
    m_overlaps = std::move(current);
}

void WorldImpl::DetectContacts(std::vector<Event>& events) {
    struct Touch {
        ColliderEntry* a = nullptr;  // the smaller serial
        ColliderEntry* b = nullptr;
        float closest = 1e30f;
        std::vector<ContactPoint> pointsForA;
    };
    // Gathers the points of each pair over all manifolds. The map is ordered by key, so the
    // contact list built from it is sorted, as the binary search for it in the next step requires.
    std::map<PairKey, Touch> touching;
    int manifolds = m_dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(m);
        int n = manifold->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = manifold->getContactPoint(k);
            ColliderEntry* e0 = EntryOf(o0, nullptr, pt.m_index0);
            ColliderEntry* e1 = EntryOf(o1, nullptr, pt.m_index1);
            if (!e0 || !e1 || e0 == e1 || !e0->collider || !e1->collider) continue;
            // Colliders of one body do not collide with each other.
            if (e0->owner && e0->owner == e1->owner) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            // Swapping the two entries also reverses the normal, so it still points towards the
            // first collider of the pair, as ContactPoint promises.
            bool flip = e0->serial > e1->serial;
            if (flip) {
                std::swap(e0, e1);
                normal = -normal;
            }
            Touch& t = touching[{e0->serial, e1->serial}];
            t.a = e0;
            t.b = e1;
            t.closest = std::min(t.closest, pt.getDistance());
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            cp.normal = normal;
            cp.separation = pt.getDistance();
            cp.thisCollider = e0->collider;
            cp.otherCollider = e1->collider;
            t.pointsForA.push_back(cp);
        }
    }
    std::vector<Contact> current;
    for (auto& [key, t] : touching) {
        bool had = std::binary_search(m_contacts.begin(), m_contacts.end(), Contact{key, {}, {}},
                                      [](const Contact& x, const Contact& y) { return x.key < y.key; });
        // A gap of 0.015 m does not start a contact but keeps one that was there before, which is
        // what stops a body at rest from entering again and again.
        if (!had && t.closest > kContactEnterDistance) continue;
        current.push_back({key, t.a->collider, t.b->collider});
        // A lasting contact is carried over in the list without an event; collisions report only
        // their start.
        if (had) continue;
        auto velocityOf = [](const ColliderEntry* e) {
            // Static colliders count as standing still. For a body this is its linear velocity;
            // turning is not included.
            return e->owner && e->owner->rb ? e->owner->stepStartVelocity : Vector3{};
        };
        Event ev{EventKind::CollisionEnter, key, t.a->collider, t.b->collider, {}, {}};
        Vector3 va = velocityOf(t.a), vb = velocityOf(t.b);
        ev.forA.collider = t.b->collider;
        ev.forA.rigidbody = t.b->owner ? t.b->owner->rb : nullptr;
        // Always the other side minus this one. If a falls at (0, -5, 0) onto static ground b, a
        // is told (0, 5, 0) and b is told (0, -5, 0).
        ev.forA.relativeVelocity = vb - va;
        ev.forA.contacts = t.pointsForA;
        ev.forB.collider = t.a->collider;
        ev.forB.rigidbody = t.a->owner ? t.a->owner->rb : nullptr;
        ev.forB.relativeVelocity = va - vb;
        // The other side sees the same points with the normal reversed and the two colliders
        // exchanged; each point is copied, so the list for the first side stays as it is.
        for (ContactPoint cp : t.pointsForA) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
            ev.forB.contacts.push_back(cp);
        }
        events.push_back(std::move(ev));
    }
    m_contacts = std::move(current);
}

void WorldImpl::Deliver(std::vector<Event>& events) {
    // While this is set, Sync does not erase entries, bodies or retired shapes, so a receiver may
    // query or remove things without pulling them from under the loop.
    m_delivering = true;
    for (Event& ev : events) {
        // Both must still be registered as they were (a call before may have switched one off).
        auto live = [this](std::uint64_t serial, const Ref<Collider>& c) {
            // The serial must still be registered and lead to the same collider. One that was
            // switched off and on again has a new serial, so its old events are dropped.
            auto it = m_bySerial.find(serial);
            return it != m_bySerial.end() && c && it->second->collider == c.Get();
        };
        if (!live(ev.key.a, ev.a) || !live(ev.key.b, ev.b)) continue;
        bool collision = ev.kind == EventKind::CollisionEnter;
        DeliverTo(m_bySerial[ev.key.a], ev.kind, *ev.b, collision ? &ev.forA : nullptr);
        // Checked again, because the receivers of the first side may have removed either collider.
        if (!live(ev.key.a, ev.a) || !live(ev.key.b, ev.b)) continue;
        DeliverTo(m_bySerial[ev.key.b], ev.kind, *ev.a, collision ? &ev.forB : nullptr);
    }
    m_delivering = false;
}

void WorldImpl::DeliverTo(const ColliderEntry* self, EventKind kind, Collider& other, Collision* collision) {
    // Copied because a receiver's query can run Sync, which may give this entry a new serial. The
    // entry itself stays in memory during the delivery.
    std::uint64_t serial = self->serial;
    std::uint64_t otherSerial = other.m_entry ? other.m_entry->serial : 0;
    // The collider's object, and the object of the body it belongs to when that is another one.
    Ref<GameObject> targets[2] = {self->collider->gameObject(), nullptr};
    if (self->owner && self->owner->rb && self->owner->object != targets[0].Get())
        targets[1] = self->owner->object;
    // The receivers are listed before the first call (a call may add or remove components), in a
    // list kept from delivery to delivery.
    std::vector<Ref<Behaviour>>& refs = m_receivers;
    for (const Ref<GameObject>& target : targets) {
        if (!target) continue;
        refs.clear();
        for (const auto& component : target->components()) {
            if (!component->IsAlive()) continue;
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) refs.emplace_back(behaviour);
        }
        for (const Ref<Behaviour>& ref : refs) {
            // Null when an earlier receiver destroyed the component; one that was merely switched
            // off is passed over by the next check.
            Behaviour* b = ref.Get();
            if (!b || !b->isActiveAndEnabled()) continue;
            // Stop as soon as either side is switched off by a call.
            auto it = m_bySerial.find(serial);
            if (it == m_bySerial.end() || !other.IsAlive() || !other.m_entry ||
                other.m_entry->serial != otherSerial)
                return;
            // A receiver that throws is logged by path and type and the rest still get their call.
            // It also keeps Deliver running to the end, where the delivery flag is cleared.
            try {
                switch (kind) {
                    case EventKind::TriggerEnter: b->OnTriggerEnter(other); break;
                    case EventKind::TriggerStay: b->OnTriggerStay(other); break;
                    case EventKind::TriggerExit: b->OnTriggerExit(other); break;
                    // Deliver passes a Collision for this kind only; for triggers the pointer is
                    // null and is not touched.
                    case EventKind::CollisionEnter: b->OnCollisionEnter(*collision); break;
                }
            } catch (const std::exception& e) {
                Log::Error(b->gameObject()->Path() + ": " + b->TypeName() + "." +
                           EventName(static_cast<int>(kind)) + " failed: " + e.what());
            } catch (...) {
                Log::Error(b->gameObject()->Path() + ": " + b->TypeName() + "." +
                           EventName(static_cast<int>(kind)) + " failed");
            }
        }
    }
}

// ---------------------------------------------------------------- queries

bool WorldImpl::TestCollider(const ColliderEntry& e, const Vector3& origin, const Vector3& direction,
                             float maxDistance, float& distance, Vector3& normal) {
    // Terrain is cast through the height field; other kinds are tested against their geometry at
    // the transform as it is now, without Bullet.
    if (e.isTerrain) {
        return RaycastTerrain(*static_cast<const TerrainCollider*>(e.collider), Ray(origin, direction),
                              maxDistance, distance, normal);
    }
    return RayGeometry(e.collider->geometry(), origin, direction, maxDistance, distance, normal);
}

bool WorldImpl::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                        RaycastHit* nearest, std::vector<RaycastHit>* all) {
    Vector3 d = direction.Normalized();
    // A direction of zero length has no ray. Writing the second test as a negation also turns away
    // a NaN distance.
    if (d.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    Sync(SyncMode::Query);
    // Callers may pass infinity; the end point would then not be finite, so the ray is cut off
    // here.
    float reach = std::min(maxDistance, kMaxRayLength);
    btVector3 from = ToBt(origin), to = ToBt(origin + d * reach);
    GatherRay gather;
    btVector3 dir = ToBt(d);
    for (int i = 0; i < 3; ++i) {
        // The broadphase divides by the direction through these inverses, so a zero component gets
        // a huge finite number instead. The signs tell it which side of a box the ray enters by.
        gather.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        gather.m_signs[i] = gather.m_rayDirectionInverse[i] < 0.0f;
    }
    gather.m_lambda_max = dir.dot(to - from);
    m_broadphase->rayTest(from, to, gather);

    bool any = false;
    float best = reach;
    auto consider = [&](const ColliderEntry* e) {
        if (!e || !e->collider || e->trigger || e->collider->isTrigger) return;
        if (!LayerMask::Contains(layerMask, e->collider->gameObject()->layer)) return;
        float dist = 0.0f;
        Vector3 n;
        // When only the nearest hit is wanted, each hit shortens the ray for the colliders that
        // follow. When a list is wanted too, every collider is tested over the full reach.
        if (!TestCollider(*e, origin, d, nearest && !all ? best : reach, dist, n)) return;
        RaycastHit hit;
        hit.collider = e->collider;
        hit.rigidbody = e->owner && e->owner->rb ? e->owner->rb : nullptr;
        hit.distance = dist;
        hit.point = origin + d * dist;
        hit.normal = n;
        if (all) all->push_back(hit);
        // The strict comparison keeps the collider found first when two are hit at the same
        // distance.
        if (!any || dist < best) {
            best = dist;
            if (nearest) *nearest = hit;
        }
        any = true;
    };
    for (const btCollisionObject* o : gather.objects) {
        if (o->getUserIndex() == kKindCollider) {
            if (!IsSensor(o)) consider(static_cast<const ColliderEntry*>(o->getUserPointer()));
        } else if (o->getUserIndex() == kKindBody) {
            // The broadphase knows a body as one box, so each of its solid colliders is tested by
            // itself, with its own layer.
            for (const ColliderEntry* e : static_cast<const BodyEntry*>(o->getUserPointer())->children)
                consider(e);
        }
    }
    if (all) {
        std::sort(all->begin(), all->end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    }
    return any;
}

std::vector<Collider*> WorldImpl::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                bool includeTriggers) {
    std::vector<Collider*> out;
    // Turns away negative and NaN radii; a radius of 0 is allowed and asks about a point.
    if (!(radius >= 0.0f)) return out;
    // A plain query sync leaves triggers at the poses of their last full sync, so asking for them
    // needs the mode that updates those as well.
    Sync(includeTriggers ? SyncMode::QueryAll : SyncMode::Query);
    GatherAabb gather;
    Vector3 r = Vector3::one() * radius;
    m_broadphase->aabbTest(ToBt(center - r), ToBt(center + r), gather);
    auto consider = [&](const ColliderEntry* e) {
        if (!e || !e->collider) return;
        Collider* c = e->collider;
        // A terrain is tested whatever its isTrigger flag says, as it is placed as solid ground in
        // any case.
        if (c->isTrigger && !e->isTerrain && !includeTriggers) return;
        if (!LayerMask::Contains(layerMask, c->gameObject()->layer)) return;
        bool hit = e->isTerrain
                       ? TerrainOverlapsSphere(*static_cast<const TerrainCollider*>(c), center, radius)
                       : SphereOverlapsGeometry(c->geometry(), center, radius);
        if (hit) out.push_back(c);
    };
    for (const btCollisionObject* o : gather.objects) {
        if (o->getUserIndex() == kKindCollider) {
            consider(static_cast<const ColliderEntry*>(o->getUserPointer()));
        } else if (o->getUserIndex() == kKindBody) {
            for (const ColliderEntry* e : static_cast<const BodyEntry*>(o->getUserPointer())->children)
                consider(e);
        }
    }
    return out;
}

// Returns how deep the collider is sunk into the worst single solid, in metres, or 0 when it
// touches none. Triggers, switched-off colliders and terrains also give 0, and colliders for which
// ignore returns true are passed over.
float WorldImpl::Penetration(const Collider& collider, const std::function<bool(const Collider&)>& ignore) {
    if (collider.isTrigger || !collider.isActiveAndEnabled()) return 0.0f;
    Sync(SyncMode::Query);
    const ColliderEntry* self = collider.m_entry;
    if (!self || !self->placed || !self->shape || self->isTerrain) return 0.0f;
    // The collider's shape where it stands, tested against the world on its own.
    btCollisionObject probe;
    probe.setCollisionShape(self->shape.get());
    // The world pose is computed afresh, because for a collider under a body the stored pose is
    // relative to that body. The probe is not added to the world.
    probe.setWorldTransform(PoseOf(collider.geometry()));
    struct Deepest : btCollisionWorld::ContactResultCallback {
        const WorldImpl* world = nullptr;
        const btCollisionObject* probe = nullptr;
        const btCollisionObject* own = nullptr;  ///< the collider's body, or its own object
        const std::function<bool(const Collider&)>* ignore = nullptr;
        float depth = 0.0f;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Leaving out the collider's whole body also leaves out its sibling colliders, which
            // commonly overlap it.
            return o != probe && o != own && !IsSensor(o);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() >= 0.0f) return 0;
            // Bullet may hand over the two objects in either order, so the side that is not the
            // probe is looked up, along with its own index.
            const bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
            ColliderEntry* e = world->EntryOf(other->getCollisionObject(), other->getCollisionShape(),
                                              probeFirst ? index1 : index0);
            if (!e || !e->collider || e->trigger || e->collider->isTrigger) return 0;
            if (*ignore && (*ignore)(*e->collider)) return 0;
            // Distances are negative inside: -0.03 is a depth of 0.03 m. The largest is kept and
            // depths are not added up.
            depth = std::max(depth, -static_cast<float>(cp.getDistance()));
            return 0;
        }
    } deepest;
    deepest.world = this;
    deepest.probe = &probe;
    deepest.own = self->owner ? static_cast<const btCollisionObject*>(self->owner->body.get()) : self->object.get();
    deepest.ignore = &ignore;
    m_world->contactTest(&probe, deepest);
    return deepest.depth;
}

bool WorldImpl::RaycastTerrain(const TerrainCollider& c, const Ray& ray, float maxDistance, float& distance,
                               Vector3& normal) {
    ColliderEntry* e = c.m_entry;
    if (!e) return false;
    // Brings this one terrain up to date without a full sync, so data replaced since the last one
    // is seen.
    RefreshTerrain(*e);
    if (!e->placed || !e->terrain) return false;
    Vector3 corner = c.transform()->position();
    Vector3 size = e->terrain->size();
    float t0 = 0.0f, t1 = 0.0f;
    // Clipped to the terrain's box, so that long rays keep their precision. The box reaches a little
    // past the height range: ground at height 0 (or at full height) lies on its face, and a segment
    // ending exactly on the surface would miss it.
    const Vector3 margin(0.0f, 0.05f, 0.0f);
    if (!RayAabb(ray.origin, ray.direction, corner - margin, corner + size + margin, t0, t1)) return false;
    // A ray starting inside the box enters it behind its origin, and the part behind must not
    // count. After both clips t0 and t1 bound the stretch still to be searched.
    t0 = std::max(t0, 0.0f);
    t1 = std::min(t1, std::min(maxDistance, kMaxRayLength));
    if (t0 > t1) return false;
    btTransform pose = TerrainPose(corner, size);
    // Walk the squares of the height field under the ray in order; only those whose height range
    // the ray's stretch over them reaches are handed to Bullet, and the first hit is the nearest.
    int samples = e->terrain->heightmapResolution();
    Vector3 spacing = e->terrain->sampleSpacing();
    float squareX = spacing.x * HeightChunks::kCells, squareZ = spacing.z * HeightChunks::kCells;
    const Vector3 d = ray.direction;
    // Without a usable grid there are no squares to walk, so the whole stretch goes to Bullet at
    // once.
    if (samples < 2 || !(squareX > 0.0f) || !(squareZ > 0.0f))
        return RaycastTerrainSpan(*e, ray, t0, t1, pose, distance, normal);
    constexpr float kSlack = 0.05f;  ///< metres: squares are met a little early and left a little late
    auto squareOf = [&](float t, int& cx, int& cz) {
        Vector3 p = ray.GetPoint(t);
        // Index of the last square along a side, matching the count in HeightChunks::Range. The
        // clamp catches points that lie on the outer edge or that rounding puts just past it.
        int last = (samples - 2) / HeightChunks::kCells;
        cx = std::clamp(static_cast<int>(std::floor((p.x - corner.x) / squareX)), 0, last);
        cz = std::clamp(static_cast<int>(std::floor((p.z - corner.z) / squareZ)), 0, last);
    };
    int cx = 0, cz = 0, endX = 0, endZ = 0;
    squareOf(t0, cx, cz);
    squareOf(t1, endX, endZ);
    int stepX = d.x > 0.0f ? 1 : -1, stepZ = d.z > 0.0f ? 1 : -1;
    // A direction this close to 0 along an axis never reaches the next edge on the site (and, for a
    // ray starting on an edge, rounding would put that edge far behind it): it runs along the axis.
    constexpr float kNoRun = 1e-9f;
    const bool runX = std::fabs(d.x) > kNoRun, runZ = std::fabs(d.z) > kNoRun;
    // Ray distance to the next square edge along x and z, and between edges.
    auto edgeT = [&](float origin, float dir, float cornerAxis, float square, int c, int step) {
        if (std::fabs(dir) <= kNoRun) return std::numeric_limits<float>::infinity();
        // The edge ahead is the far side of the square when moving up the axis and its near side
        // when moving down. With 16 m squares from corner 0, square 2 has edges at 32 and 48; from
        // x = 40 with a direction of 0.5 the edge at 48 is 16 m along the ray.
        float edge = cornerAxis + static_cast<float>(c + (step > 0 ? 1 : 0)) * square;
        return (edge - origin) / dir;
    };
    float nextX = edgeT(ray.origin.x, d.x, corner.x, squareX, cx, stepX);
    float nextZ = edgeT(ray.origin.z, d.z, corner.z, squareZ, cz, stepZ);
    // Ray length between two edges of the same axis: 16 m squares at a direction component of 0.5
    // are 32 m apart along the ray.
    float deltaX = runX ? squareX / std::fabs(d.x) : std::numeric_limits<float>::infinity();
    float deltaZ = runZ ? squareZ / std::fabs(d.z) : std::numeric_limits<float>::infinity();
    float ta = t0;
    // The walk ends by the breaks below; the count is only a limit in case rounding kept it from
    // reaching the end square.
    for (int guard = 0; guard < 4 * samples; ++guard) {
        // An edge that rounding puts behind the stretch already walked is crossed where we stand.
        float tb = std::max(ta, std::min({nextX, nextZ, t1}));
        float low = 0.0f, high = 0.0f;
        e->chunks.Range(cx, cz, e->terrain->heights(), samples, low, high);
        // Height changes evenly along a ray, so its heights at the two ends of the stretch bound
        // everything between them.
        float ya = ray.origin.y + d.y * ta, yb = ray.origin.y + d.y * tb;
        // Ranges are normalised and are scaled to metres here: 0.2 to 0.25 on a terrain 100 m high
        // at corner height 0 gives 19.95 to 25.05 m with the slack.
        float bottom = corner.y + low * size.y - kSlack, top = corner.y + high * size.y + kSlack;
        if (std::min(ya, yb) <= top && std::max(ya, yb) >= bottom) {
            // Turns 0.05 m on the ground into a length along the ray: at 45 degrees the horizontal
            // part is 0.707, giving about 0.071. The floor of 1e-3 limits it to 50 m for a
            // vertical ray, and the clips to t0 and t1 bound it further.
            float slack = kSlack / std::max(std::sqrt(d.x * d.x + d.z * d.z), 1e-3f);
            float from = std::max(t0, ta - slack), to = std::min(t1, tb + slack);
            if (RaycastTerrainSpan(*e, ray, from, to, pose, distance, normal)) return true;
        }
        if (tb >= t1 || (cx == endX && cz == endZ)) break;
        ta = tb;
        // Crosses whichever edge comes first. On a tie z goes first, and the x edge is then
        // crossed after a stretch of no length, so a ray through a corner still visits a square
        // beside it.
        if (nextX < nextZ) {
            cx += stepX;
            nextX += deltaX;
        } else {
            cz += stepZ;
            nextZ += deltaZ;
        }
        int last = (samples - 2) / HeightChunks::kCells;
        if (cx < 0 || cz < 0 || cx > last || cz > last) break;
    }
    return false;
}

bool WorldImpl::RaycastTerrainSpan(ColliderEntry& e, const Ray& ray, float t0, float t1,
                                   const btTransform& pose, float& distance, Vector3& normal) {
    btVector3 from = ToBt(ray.GetPoint(t0));
    btVector3 to = ToBt(ray.GetPoint(t1));
    // A stretch of no length has no direction for Bullet to work with.
    if (from == to) return false;
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    // Seen from below, the ground is solid: a ray starting under it does not hit it.
    result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    // Tests the one height field directly, without the broadphase, using the pose given by the
    // caller.
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), e.object.get(),
                                    e.shape.get(), pose, result);
    if (!result.hasHit()) return false;
    // The fraction is relative to the stretch, not to the whole ray: 0.25 between 10 and 30 m is
    // 10 + 0.25 × 20 = 15 m from the ray's origin.
    distance = t0 + result.m_closestHitFraction * (t1 - t0);
    normal = FromBt(result.m_hitNormalWorld).Normalized();
    return true;
}

bool WorldImpl::TerrainOverlapsSphere(const TerrainCollider& c, const Vector3& center, float radius) {
    ColliderEntry* e = c.m_entry;
    if (!e) return false;
    RefreshTerrain(*e);
    if (!e->placed) return false;
    // A radius of 0 is raised to a tenth of a millimetre, so that asking about a point still gives
    // Bullet a real sphere.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    struct Any : btCollisionWorld::ContactResultCallback {
        bool hit = false;
        bool needsCollision(btBroadphaseProxy*) const override { return true; }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() <= 0.0f) hit = true;
            return 0;
        }
    } any;
    // Tests just this pair. The shape and the probe live on the stack and are not added to the
    // world, so nothing has to be removed afterwards.
    m_world->contactPairTest(&probe, e->object.get(), any);
    return any.hit;
}

}  // namespace gw::physics_detail
