#pragma once

#include <optional>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gw {

namespace physics_detail {
struct BodyEntry;
class WorldImpl;
}  // namespace physics_detail

/// How AddForce applies its vector.
enum class ForceMode {
    Force,           ///< newtons, spread over the fixed step
    Acceleration,    ///< m/s², whatever the mass
    Impulse,         ///< N·s, at once
    VelocityChange,  ///< m/s, at once, whatever the mass
};

/// A simulated body. The solid colliders on its object and its subtree (down to the next Rigidbody)
/// form its shape. A dynamic body moves by forces and contacts and writes its transform after every
/// physics step; a kinematic one follows its transform (or MovePosition / MoveRotation) and pushes
/// dynamic bodies without being pushed. Its centre of mass is the object's origin.
///
/// The settings below are read at every physics step (and before casts), so they may be changed at
/// any time. Disabling the component takes the body out of the simulation: its colliders become
/// static (or join a Rigidbody further up).
class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;          ///< kg
    float drag = 0.0f;          ///< linear damping, 1/s (velocity falls by about e^(-drag·t))
    float angularDrag = 0.05f;  ///< angular damping, 1/s
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  ///< contacts and forces do not turn the body

    /// Linear velocity, m/s in world space.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// Angular velocity, radians/s about world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    /// Pose as the physics has it (the transform's pose before the body is in the simulation).
    Vector3 position() const;
    Quaternion rotation() const;

    /// Adds a force at the centre of mass; Force and Acceleration act during the next physics step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque (N·m; the modes as for AddForce) about world axes.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Moves the body to a world position at the next physics step: a kinematic body sweeps there
    /// (pushing what is in the way, carrying what is parented to it); a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    /// Puts the body to sleep until something wakes it (a contact, a force, a terrain edit under it).
    void Sleep();
    void WakeUp();
    /// True while the body is simulated and asleep.
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::WorldImpl;
    physics_detail::BodyEntry* m_entry = nullptr;
    // Kept while the body is out of the simulation; handed over when it joins.
    Vector3 m_velocity;
    Vector3 m_angularVelocity;
    std::optional<Vector3> m_movePosition;
    std::optional<Quaternion> m_moveRotation;
};

}  // namespace gw
