#pragma once

#include <memory>

#include "platform/core/math.h"

namespace gw {

class Rigidbody;

namespace physics_detail {
class VehicleImpl;
}

/// One wheel of a WheelVehicle, in the chassis body's local space (unscaled metres).
struct WheelSettings {
    Vector3 connection;                 ///< top of the suspension travel, body-local
    float radius = 0.5f;                ///< m
    float suspensionRestLength = 0.4f;  ///< m, from the connection down to the wheel centre at rest
    float maxSuspensionTravel = 0.3f;   ///< m, each way from the rest length
    /// Spring rate per kilogram of the chassis (1/s²): a wheel carrying a quarter of the weight
    /// sinks g / (4 · stiffness) at rest.
    float suspensionStiffness = 30.0f;
    float dampingCompression = 2.3f;  ///< damper while compressing (per kg of chassis)
    float dampingRelaxation = 4.4f;   ///< damper while extending
    float frictionSlip = 1.5f;        ///< grip: the greatest ground force over the wheel's load
};

/// Where a wheel is after the last physics step.
struct WheelState {
    Vector3 position;     ///< world position of the wheel centre
    Quaternion rotation;  ///< world rotation, steering and rolling included
    bool grounded = false;
    float suspensionLength = 0.0f;  ///< m
};

/// A rigid body carried on ray-cast wheels (suspension, engine force, brakes and steering per
/// wheel). It acts during every physics step while its chassis is a dynamic body in the
/// simulation; a kinematic or disabled chassis is left alone, and the vehicle rejoins by itself
/// when the chassis is back. Wheel rays ignore triggers and the chassis's own colliders.
/// The chassis's local axes: +X right, +Y up, +Z forward.
class WheelVehicle {
public:
    explicit WheelVehicle(Rigidbody& chassis);
    ~WheelVehicle();
    WheelVehicle(const WheelVehicle&) = delete;
    WheelVehicle& operator=(const WheelVehicle&) = delete;

    /// Adds a wheel; returns its index.
    int AddWheel(const WheelSettings& settings);
    int wheelCount() const;

    /// Driving force along the wheel's heading, newtons (negative drives backwards).
    void SetEngineForce(int wheel, float newtons);
    /// Braking force, newtons (0 lets the wheel roll freely).
    void SetBrake(int wheel, float newtons);
    /// Steering angle in degrees; positive turns towards +X (right).
    void SetSteering(int wheel, float degrees);
    float steering(int wheel) const;

    WheelState wheel(int index) const;
    /// True while the vehicle acts on its chassis (dynamic and in the simulation).
    bool IsActive() const;

private:
    std::unique_ptr<physics_detail::VehicleImpl> m_impl;
};

}  // namespace gw
