#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_vehicle.h"

namespace gw::physics_detail {

class WorldImpl;

/// Wheel rays for a raycast vehicle: nearest solid hit, skipping triggers and the chassis.
class WheelRaycaster : public btVehicleRaycaster {
public:
    explicit WheelRaycaster(btDynamicsWorld& world) : m_world(world) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    const btCollisionObject* chassis = nullptr;

private:
    btDynamicsWorld& m_world;
};

/// The Bullet side of a WheelVehicle. Registered with the world, which calls BeforeStep after the
/// sync of every step: the Bullet vehicle is rebuilt on the chassis's current Bullet body when that
/// changed, and acts only while the chassis is a simulated dynamic body.
class VehicleImpl {
public:
    explicit VehicleImpl(Rigidbody& chassis);
    ~VehicleImpl();

    /// Pushes the chassis with the wheels for the coming step (or does nothing while it is not a
    /// simulated dynamic body).
    void BeforeStep(btDynamicsWorld& dynamics, float dt);
    /// The world is going away: forget it.
    void Detach();
    void CopyWheelPoses();

    Ref<Rigidbody> chassis;
    struct Wheel {
        WheelSettings settings;
        float engineForce = 0.0f;
        float brake = 0.0f;
        float steering = 0.0f;  ///< degrees
        WheelState state;
    };
    std::vector<Wheel> wheels;
    bool wheelsChanged = false;
    bool active = false;

private:
    void Rebuild(btDynamicsWorld& dynamics, btRigidBody* body);

    WorldImpl* m_world = nullptr;
    btRigidBody* m_body = nullptr;  ///< the Bullet chassis the vehicle was built on
    std::unique_ptr<WheelRaycaster> m_raycaster;
    std::unique_ptr<btRaycastVehicle> m_vehicle;
};

}  // namespace gw::physics_detail
