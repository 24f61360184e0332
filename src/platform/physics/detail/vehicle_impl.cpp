#include "platform/physics/detail/vehicle_impl.h"

#include <algorithm>

#include "platform/physics/detail/world_impl.h"

namespace gw::physics_detail {

namespace {

/// Nearest hit of a wheel ray on something solid that is not the vehicle itself.
struct WheelRayCallback : btCollisionWorld::ClosestRayResultCallback {
    WheelRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
        : ClosestRayResultCallback(from, to), m_skip(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != m_skip && o->hasContactResponse();
    }
    const btCollisionObject* m_skip;
};

// A suspension may push with many times the chassis's weight; Bullet's default cap (6000 N) would
// let heavy machines sit on their bellies.
constexpr float kMaxSuspensionForce = 1e7f;
// How much the side grip rolls the chassis (1 is the full physical roll; lower keeps it upright).
constexpr float kRollInfluence = 0.1f;

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRayCallback callback(from, to, chassis);
    m_world.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

VehicleImpl::VehicleImpl(Rigidbody& body) : chassis(&body) {
    m_world = &PhysicsWorld::Get().impl();
    m_world->AddVehicle(this);
}

VehicleImpl::~VehicleImpl() {
    if (m_world) m_world->RemoveVehicle(this);
}

void VehicleImpl::Detach() {
    m_vehicle.reset();
    m_raycaster.reset();
    m_body = nullptr;
    m_world = nullptr;
    active = false;
}

void VehicleImpl::Rebuild(btDynamicsWorld& dynamics, btRigidBody* body) {
    m_body = body;
    m_raycaster = std::make_unique<WheelRaycaster>(dynamics);
    m_raycaster->chassis = body;
    btRaycastVehicle::btVehicleTuning tuning;
    m_vehicle = std::make_unique<btRaycastVehicle>(tuning, body, m_raycaster.get());
    m_vehicle->setCoordinateSystem(0, 1, 2);
    for (const Wheel& w : wheels) {
        const WheelSettings& s = w.settings;
        tuning.m_suspensionStiffness = s.suspensionStiffness;
        tuning.m_suspensionCompression = s.dampingCompression;
        tuning.m_suspensionDamping = s.dampingRelaxation;
        tuning.m_maxSuspensionTravelCm = s.maxSuspensionTravel * 100.0f;
        tuning.m_frictionSlip = s.frictionSlip;
        tuning.m_maxSuspensionForce = kMaxSuspensionForce;
        // The axle points to -X so that Bullet's forward (up × axle) is +Z.
        btWheelInfo& info = m_vehicle->addWheel(ToBt(s.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                s.suspensionRestLength, s.radius, tuning, false);
        info.m_rollInfluence = kRollInfluence;
    }
    m_vehicle->resetSuspension();
    wheelsChanged = false;
}

void VehicleImpl::BeforeStep(btDynamicsWorld& dynamics, float dt) {
    Rigidbody* rb = chassis.Get();
    btRigidBody* body = rb ? WorldImpl::BodyOf(*rb) : nullptr;
    bool simulated = body && rb->isActiveAndEnabled() && !body->isStaticOrKinematicObject() &&
                     body->getBroadphaseHandle() != nullptr;
    if (!simulated) {
        // Handed back to the world: a dynamic chassis may fall asleep again; a kinematic one never
        // does (asleep, it would stop meeting the volumes it stands in).
        if (active && body && body == m_body && !body->isKinematicObject()) body->forceActivationState(ACTIVE_TAG);
        active = false;
        return;
    }
    if (body != m_body || wheelsChanged || !m_vehicle) Rebuild(dynamics, body);
    // A sleeping chassis would bank the suspension's pushes and jump when woken.
    if (!active) body->forceActivationState(DISABLE_DEACTIVATION);
    for (int i = 0; i < static_cast<int>(wheels.size()); ++i) {
        const Wheel& w = wheels[static_cast<std::size_t>(i)];
        m_vehicle->applyEngineForce(w.engineForce, i);
        // Bullet's brake is the greatest impulse per step that stops the wheel rolling.
        m_vehicle->setBrake(std::max(w.brake, 0.0f) * dt, i);
        m_vehicle->setSteeringValue(w.steering * Mathf::Deg2Rad, i);
    }
    // The wheels push before the step (not as a Bullet action after it), so the step integrates
    // gravity against the suspension and the velocity read after the step is the body's own.
    m_vehicle->updateVehicle(dt);
    active = true;
}

void VehicleImpl::CopyWheelPoses() {
    if (!m_vehicle || !active) return;
    const btTransform& chassisPose = m_body->getWorldTransform();
    Quaternion chassisRotation = FromBt(chassisPose.getRotation());
    for (int i = 0; i < static_cast<int>(wheels.size()); ++i) {
        const btWheelInfo& info = m_vehicle->getWheelInfo(i);
        WheelState& s = wheels[static_cast<std::size_t>(i)].state;
        // Read before the transform update, which clears the contact flag.
        s.grounded = info.m_raycastInfo.m_isInContact;
        s.suspensionLength = info.m_raycastInfo.m_suspensionLength;
        m_vehicle->updateWheelTransform(i, false);
        s.position = FromBt(m_vehicle->getWheelTransformWS(i).getOrigin());
        // Steering about the chassis's up axis, then rolling about the axle (forward rolling is a
        // positive turn about +X).
        s.rotation = chassisRotation *
                     Quaternion::AngleAxis(wheels[static_cast<std::size_t>(i)].steering, Vector3::up()) *
                     Quaternion::AngleAxis(info.m_rotation * Mathf::Rad2Deg, Vector3::right());
    }
}

}  // namespace gw::physics_detail
