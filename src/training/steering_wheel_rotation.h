#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Rigidbody;
class Transform;

/// Turns the steering wheel model in a machine's cab with the excavator's steering input. The
/// wheel's range is ten times a steering angle that shrinks with speed (lowSpeedSteerAngle at a
/// standstill, highSpeedSteerAngle from lowestSpeedAtSteer on), plus a small random shake that
/// grows with speed; each frame the wheel closes the fraction (delta time × steerWheelRotateFactor)
/// of the way to that target.
class SteeringWheelRotation : public Behaviour {
public:
    float angleChangeTimer = 0.0f;        ///< s left until the next shake value is drawn
    float steerwheelOffset = 0.0f;        ///< degrees of shake added to the wheel's target
    float lowestSpeedAtSteer = 45.0f;     ///< m/s at which the range has shrunk to the high-speed angle
    float currentSteerAngle = 0.0f;       ///< degrees: this frame's steering angle, before the ×10 ratio
    float steerWheelRotateFactor = 1.0f;  ///< 1/s: how fast the wheel follows its target
    float lowSpeedSteerAngle = 32.0f;     ///< degrees of steering range at a standstill
    float highSpeedSteerAngle = 1.0f;     ///< degrees of steering range at lowestSpeedAtSteer and above
    float speed = 0.0f;                   ///< km/h: the vehicle's speed, refreshed every frame
    float timer = 0.0f;                   ///< this frame's easing fraction
    float oldAngle = 0.0f;                ///< degrees: the wheel angle of the previous frame
    float newAngle = 0.0f;                ///< degrees: the wheel angle computed this frame
    float steerWheelAngle = 0.0f;         ///< degrees: the wheel angle applied this frame
    Ref<Transform> steerWheel;            ///< the steering wheel model, turned about its local y axis
    Quaternion rot;                       ///< the wheel's local rotation at start (its rest pose)
    bool controlled = true;               ///< the wheel is driven
    Ref<Rigidbody> RB;                    ///< the vehicle's body, for its speed

    void Start() override;
    void Update() override;

    /// One frame of the wheel (run every frame while `controlled`).
    void SteerWheelControl();
};

}  // namespace gw
