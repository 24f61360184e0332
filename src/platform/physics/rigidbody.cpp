/*
 * Gives a component's view of a Bullet body that exists only while the component is in the
 * simulation. OnEnable and OnDisable join and leave the world; in between, velocities, forces and
 * sleep act on the Bullet body directly. Without a body, velocities are kept in members, moves go
 * straight to the transform, and forces are dropped.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/transform.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"

namespace gw {

using physics_detail::FromBt;
using physics_detail::ToBt;
using physics_detail::WorldImpl;

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = WorldImpl::BodyOf(*this)) return FromBt(b->getLinearVelocity());
    return m_velocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (btRigidBody* b = WorldImpl::BodyOf(*this)) {
        b->setLinearVelocity(ToBt(v));
        // A non-zero velocity must wake the body, or a sleeping one would not move. Setting zero
        // leaves a sleeping body asleep.
        if (v.SqrMagnitude() > 0.0f) b->activate(true);
    } else {
        m_velocity = v;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = WorldImpl::BodyOf(*this)) return FromBt(b->getAngularVelocity());
    return m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (btRigidBody* b = WorldImpl::BodyOf(*this)) {
        b->setAngularVelocity(ToBt(w));
        if (w.SqrMagnitude() > 0.0f) b->activate(true);
    } else {
        m_angularVelocity = w;
    }
}

Vector3 Rigidbody::position() const {
    // Having an entry is not enough: until the body is in the world, the transform holds the pose.
    if (m_entry && m_entry->inWorld) return FromBt(m_entry->body->getWorldTransform().getOrigin());
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    if (m_entry && m_entry->inWorld) return FromBt(m_entry->body->getWorldTransform().getRotation());
    return transform()->rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* b = WorldImpl::BodyOf(*this);
    // The force is lost here, not queued for when the body joins or turns dynamic.
    if (!b || isKinematic) return;
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
        // Bullet takes newtons, so the mass is multiplied in: 3 m/s² on a 2 kg body becomes 6 N.
        case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * mass)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + ToBt(force)); break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* b = WorldImpl::BodyOf(*this);
    if (!b || isKinematic || freezeRotation) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: {
            btMatrix3x3 invInertia = b->getInvInertiaTensorWorld();
            // Torque is inertia times angular acceleration, and Bullet keeps the inverse inertia,
            // which is inverted back here. A zero determinant means it cannot be inverted, so no
            // torque is added.
            if (invInertia.determinant() != 0.0f) b->applyTorque(invInertia.inverse() * t);
            break;
        }
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t); break;
    }
    b->activate(true);
}

void Rigidbody::MovePosition(const Vector3& p) {
    // With an entry the target is only stored, so a later call before it is used replaces the
    // earlier one.
    if (m_entry)
        m_movePosition = p;
    else
        transform()->SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (m_entry)
        m_moveRotation = q;
    else
        transform()->SetRotation(q);
}

void Rigidbody::Sleep() {
    btRigidBody* b = WorldImpl::BodyOf(*this);
    if (!b || isKinematic) return;
    // Velocities are cleared first, so that a later wake-up does not resume the old motion.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = WorldImpl::BodyOf(*this)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = WorldImpl::BodyOf(*this);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().impl().AddBody(this);
}

void Rigidbody::OnDisable() {
    // Find, not Get, so that disabling a body during shutdown does not create a new world.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->impl().RemoveBody(this);
}

}  // namespace gw
