#include "training/steering_wheel_rotation.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/rigidbody.h"

namespace gw {

namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr float kWheelRatio = 10.0f;  // steering-wheel degrees per degree of steering
constexpr float kShakePerKmh = 0.4f;  // degrees of shake per km/h, each way

/// The steering input (-1..1) of the excavator, looked up by its tag; 0 when there is none, so the
/// wheel then settles back to its rest pose.
float ExcavatorSteering() {
    const GameObject* excavator = GameObject::FindWithTag("Excavator");
    if (!excavator) return 0.0f;
    const CarController* car = excavator->GetComponent<CarController>();
    return car ? car->steerInput : 0.0f;
}

}  // namespace

void SteeringWheelRotation::Start() {
    if (steerWheel) rot = steerWheel->localRotation();
}

void SteeringWheelRotation::Update() {
    if (controlled) SteerWheelControl();
}

void SteeringWheelRotation::SteerWheelControl() {
    const float dt = Time::deltaTime;
    speed = RB ? RB->velocity().Magnitude() * kKmhPerMs : 0.0f;
    if (angleChangeTimer < 0.0f) {
        steerwheelOffset = Random::Range(-kShakePerKmh, kShakePerKmh) * speed;
        angleChangeTimer += Random::Range(0.2f, 1.0f);
    }
    currentSteerAngle = Mathf::Lerp(lowSpeedSteerAngle, highSpeedSteerAngle,
                                    Mathf::Clamp01(speed / kKmhPerMs / lowestSpeedAtSteer));
    currentSteerAngle = ExcavatorSteering() * currentSteerAngle;
    timer += dt * steerWheelRotateFactor;
    newAngle = Mathf::Lerp(oldAngle, currentSteerAngle * kWheelRatio + steerwheelOffset, timer);
    steerWheelAngle = newAngle;
    if (steerWheel) steerWheel->SetLocalRotation(rot * Quaternion::AngleAxis(steerWheelAngle, Vector3::up()));
    oldAngle = steerWheelAngle;
    if (newAngle == oldAngle) timer = 0.0f;
    angleChangeTimer -= dt;
}

}  // namespace gw
