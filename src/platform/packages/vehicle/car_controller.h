#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/wheel_vehicle.h"
#include "platform/reflect/type_registry.h"

namespace gw {

/// How a machine's drive answers the pedals.
enum class DriveKind {
    /// An engine and gearbox on wheels: the pedal pushes with part or all of the engine's force; let
    /// go, engine braking and the automatic brake bring the machine to a stop.
    Wheeled,
    /// A hydrostatic drive (tracks, rollers, graders): the pedal sets the travel speed, from 0 to the
    /// top speed, and the drive holds it, downhill too; let go, the pump swings back to neutral,
    /// the machine stops at once and the drive holds it there.
    Hydrostatic,
};

template <>
struct EnumNames<DriveKind> {
    static std::vector<std::string> Get() { return {"wheeled", "hydrostatic"}; }
};

class DrivingControls;
class Rigidbody;
class Transform;

/// Drives a machine on ray-cast wheels: the Rigidbody on the same object is the chassis.
///
/// The player's inputs — the on-screen DrivingControls, the keyboard (W/up throttle, S/down brake
/// and reverse, A/left and D/right steer) and a gamepad (its throttle, brake and steering axes) —
/// act only while `canControl` is set and the engine runs; otherwise the parking brake holds the
/// machine. Braking at (nearly) a standstill engages reverse; throttle while rolling backwards
/// brakes. With no pedal pressed the machine slows at `releaseDeceleration` (see DriveKind) and,
/// once stopped, stands still on its brakes, on slopes too. Steered wheels are those ahead of the
/// chassis's origin; a tracked machine steers by turning its body instead, on the spot if need be.
///
/// The wheels: the `wheels` objects (their positions at the first physics step place them; they are
/// moved to show suspension, steering and rolling, so they must not carry colliders), or, with none
/// listed, four wheels at ±trackWidth/2 and ±wheelBase/2.
class CarController : public Behaviour {
public:
    // ---- per machine ----
    float maxSpeed = 40.0f;          ///< km/h, top speed forwards
    float maxReverseSpeed = 12.0f;   ///< km/h
    float acceleration = 4.0f;       ///< m/s² pushed at full throttle
    float brakeDeceleration = 8.0f;  ///< m/s² at full brake (and the parking brake)
    DriveKind drive = DriveKind::Wheeled;
    /// m/s² with the engine running and no pedal pressed: a hydrostatic drive's pump going back to
    /// neutral, or a wheeled machine's engine braking with its automatic brake.
    float releaseDeceleration = 6.0f;
    float maxSteerAngle = 30.0f;     ///< degrees of the steered wheels at full lock
    float steerSpeed = 3.0f;         ///< 1/s: how fast steerInput follows buttons and keys
    bool tracked = false;            ///< turns by its tracks, on the spot at a standstill
    float turnRate = 45.0f;          ///< deg/s, tracked: turning speed at full steering

    std::vector<Ref<Transform>> wheels;  ///< wheel models (see the class comment)
    float wheelRadius = 0.5f;            ///< m
    float trackWidth = 2.0f;             ///< m, between left and right wheels (none listed)
    float wheelBase = 3.0f;              ///< m, between front and rear wheels (none listed)
    float wheelHeight = 0.0f;            ///< m, chassis-local height of the suspension tops (none listed)
    float suspensionLength = 0.4f;       ///< m, suspension top to wheel centre at rest
    float suspensionStiffness = 30.0f;   ///< 1/s² per kg of chassis (see WheelSettings)
    float grip = 1.5f;                   ///< tyre grip (ground force over load)

    /// The on-screen controls to read; none: DrivingControls::Active().
    Ref<DrivingControls> drivingControls;
    std::string gamepadSteerAxis = "Gamepad LeftX";
    std::string gamepadThrottleAxis = "Gamepad RightTrigger";
    std::string gamepadBrakeAxis = "Gamepad LeftTrigger";

    // ---- state ----
    bool engineRunning = false;
    bool canControl = true;      ///< the player's inputs drive the machine
    float speed = 0.0f;          ///< km/h: the body's speed in m/s × 3.6 (read only)
    float steerInput = 0.0f;     ///< -1 (left) .. 1 (right)
    float throttleInput = 0.0f;  ///< 0..1 as last read (read only)
    float brakeInput = 0.0f;     ///< 0..1 as last read (read only)
    bool reversing = false;      ///< in reverse gear (read only)

    /// Starts a stopped engine, stops a running one.
    void ToggleEngine() { engineRunning = !engineRunning; }
    void StartEngine() { engineRunning = true; }
    void StopEngine() { engineRunning = false; }

    /// The wheels, once built (at the first physics step with a Rigidbody); else null.
    WheelVehicle* vehicle() const { return m_vehicle.get(); }
    /// Speed along the machine's forward axis, m/s (negative backwards).
    float ForwardSpeed() const;

    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build(Rigidbody& body);
    void ReadInputs(float dt);
    void ShowWheels();

    std::unique_ptr<WheelVehicle> m_vehicle;
    std::vector<bool> m_steered;
};

}  // namespace gw
