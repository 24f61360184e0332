#include "platform/packages/vehicle/car_controller.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"
#include "platform/packages/vehicle/driving_controls.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace gw {

namespace {

constexpr float kKmhPerMs = 3.6f;
/// Below this forward speed (m/s) the brake engages reverse and throttle leaves it.
constexpr float kStandstill = 0.5f;
/// Deceleration (m/s²) of a machine running at the speed its pedal asks for.
constexpr float kRollingResistance = 0.4f;
/// How far (m/s) a hydrostatic drive lets the machine run over the speed its pedal asks for.
constexpr float kOverspeed = 0.3f;
constexpr float kGamepadDeadZone = 0.15f;

// Values under the dead zone become 0 and the rest pass unscaled: 0.1 gives 0, 0.2 stays 0.2.
// Negative readings clamp to 0.
float Pedal(const std::string& axis) {
    if (axis.empty()) return 0.0f;
    float v = Mathf::Clamp01(Input::GetAxis(axis));
    return v < kGamepadDeadZone ? 0.0f : v;
}

}  // namespace

float CarController::ForwardSpeed() const {
    auto* rb = GetComponent<Rigidbody>();
    if (!rb) return 0.0f;
    return Vector3::Dot(rb->velocity(), transform()->forward());
}

void CarController::Build(Rigidbody& body) {
    m_vehicle = std::make_unique<WheelVehicle>(body);
    m_steered.clear();
    Transform* self = transform();
    auto add = [&](const Vector3& top) {
        WheelSettings s;
        s.connection = top;
        s.radius = wheelRadius;
        s.suspensionRestLength = suspensionLength;
        s.suspensionStiffness = suspensionStiffness;
        // About a third of critical damping compressing, half extending.
        float critical = 2.0f * std::sqrt(std::max(suspensionStiffness, 0.0f));
        // With the default stiffness of 30, critical is about 10.95, giving 3.3 for compression
        // and 5.5 for relaxation.
        s.dampingCompression = 0.3f * critical;
        s.dampingRelaxation = 0.5f * critical;
        s.frictionSlip = grip;
        m_vehicle->AddWheel(s);
        // Kept in step with the wheel indices. The small threshold leaves a wheel level with the
        // origin unsteered.
        m_steered.push_back(top.z > 0.01f);
    };
    bool any = false;
    for (const Ref<Transform>& w : wheels) {
        // Empty entries get no wheel. ShowWheels skips them in the same way, which keeps models
        // and wheel indices paired.
        if (!w) continue;
        // The wheel model sits at its centre at rest; the suspension top is above it.
        add(self->InverseTransformPoint(w->position()) + Vector3(0, suspensionLength, 0));
        any = true;
    }
    if (!any) {
        // The default sizes put the wheels at x = ±1 and z = ±1.5, so the front two steer.
        float x = trackWidth * 0.5f, z = wheelBase * 0.5f;
        for (Vector3 p : {Vector3(-x, wheelHeight, z), Vector3(x, wheelHeight, z),
                          Vector3(-x, wheelHeight, -z), Vector3(x, wheelHeight, -z)}) {
            add(p);
        }
    }
}

void CarController::ReadInputs(float dt) {
    float throttle = 0.0f, brake = 0.0f, steerTarget = 0.0f;
    bool analog = false;
    float analogSteer = 0.0f;
    if (canControl && engineRunning) {
        DrivingControls* controls = drivingControls ? drivingControls.Get() : DrivingControls::Active();
        if (controls) {
            throttle = controls->Throttle();
            brake = controls->Brake();
            steerTarget = controls->Steer();
        }
        if (InputBindings::Held(InputAction::DriveForward)) throttle = 1.0f;
        if (InputBindings::Held(InputAction::DriveBack)) brake = 1.0f;
        if (InputBindings::Held(InputAction::DriveLeft)) steerTarget -= 1.0f;
        if (InputBindings::Held(InputAction::DriveRight)) steerTarget += 1.0f;
        throttle = std::max(throttle, Pedal(gamepadThrottleAxis));
        brake = std::max(brake, Pedal(gamepadBrakeAxis));
        if (!gamepadSteerAxis.empty()) {
            float pad = Mathf::Clamp(Input::GetAxis(gamepadSteerAxis), -1.0f, 1.0f);
            if (std::fabs(pad) >= kGamepadDeadZone) {
                analog = true;
                analogSteer = pad;
            }
        }
    }
    steerTarget = Mathf::Clamp(steerTarget, -1.0f, 1.0f);
    steerInput = analog ? analogSteer : Mathf::MoveTowards(steerInput, steerTarget, steerSpeed * dt);
    throttleInput = throttle;
    brakeInput = brake;
}

void CarController::FixedUpdate() {
    auto* rb = GetComponent<Rigidbody>();
    if (!rb) return;
    if (!m_vehicle) Build(*rb);
    const float dt = Time::fixedDeltaTime;
    ReadInputs(dt);

    const float forward = ForwardSpeed();
    speed = rb->velocity().Magnitude() * kKmhPerMs;
    const float mass = std::max(rb->mass, 1e-3f);
    float push = 0.0f;     // m/s², signed along forward
    float braking = 0.0f;  // m/s²
    bool holding = false;  // no pedal drives it: the brakes (or the drive) hold it where it stops
    if (!canControl || !engineRunning) {
        braking = brakeDeceleration;
        holding = true;
        reversing = false;
    } else {
        if (brakeInput > 0.0f && forward < kStandstill && !reversing) reversing = true;
        if (throttleInput > 0.0f && forward > -kStandstill && reversing) reversing = false;
        // The pedal that drives in the chosen direction, the one that brakes against it, and the
        // speed in that direction.
        const float pedal = reversing ? brakeInput : throttleInput;
        const float against = reversing ? throttleInput : brakeInput;
        const float along = reversing ? -forward : forward;
        const float top = (reversing ? maxReverseSpeed : maxSpeed) / kKmhPerMs;
        const bool hydrostatic = drive == DriveKind::Hydrostatic;
        if (pedal > 0.0f) {
            // A hydrostatic pedal asks for a speed and the pump gives its full push below it; an
            // engine pushes with the pedal's share of its force up to the top speed.
            const float wanted = hydrostatic ? top * pedal : top;
            if (along < wanted) {
                push = acceleration * (hydrostatic ? 1.0f : pedal) * (reversing ? -1.0f : 1.0f);
            } else if (hydrostatic && along > wanted + kOverspeed) {
                braking = releaseDeceleration;  // the drive holds its speed downhill
            }
        }
        braking = std::max(braking, brakeDeceleration * against);
        if (push == 0.0f && braking == 0.0f) {
            if (pedal > 0.0f) {
                braking = kRollingResistance;  // at the wanted speed: the drive only keeps it up
            } else {
                braking = releaseDeceleration;
                holding = true;
            }
        }
        holding = holding || (push == 0.0f && against > 0.0f);
    }

    // Turning on the spot, a tracked machine's tracks run against each other: braked rollers would
    // fight the turn, so the tracks hold it in place as a whole instead.
    const bool spotTurn = tracked && push == 0.0f && holding && canControl && engineRunning &&
                          std::fabs(steerInput) > 0.01f;
    if (spotTurn && m_vehicle->IsActive()) {
        const float stop = std::min(std::fabs(forward) / dt, braking);
        rb->AddForce(transform()->forward() * (forward > 0.0f ? -stop : stop) * mass);
    }

    const int n = m_vehicle->wheelCount();
    const float perWheel = n > 0 ? mass / static_cast<float>(n) : 0.0f;
    for (int i = 0; i < n; ++i) {
        m_vehicle->SetEngineForce(i, push * perWheel);
        m_vehicle->SetBrake(i, push != 0.0f || spotTurn ? 0.0f : braking * perWheel);
        bool steers = !tracked && m_steered[static_cast<std::size_t>(i)];
        m_vehicle->SetSteering(i, steers ? steerInput * maxSteerAngle : 0.0f);
    }

    // Held by the brakes: static grip cancels the pull of gravity along the ground, so a braked
    // machine stands still on a slope instead of creeping down it.
    if (push == 0.0f && holding && m_vehicle->IsActive() &&
        rb->velocity().Magnitude() < 1.0f) {
        int grounded = 0;
        for (int i = 0; i < n; ++i) grounded += m_vehicle->wheel(i).grounded ? 1 : 0;
        if (grounded >= 2) {
            Vector3 up = transform()->up();
            Vector3 g = Physics::gravity();
            Vector3 along = g - up * Vector3::Dot(g, up);
            rb->AddForce(Vector3::ClampMagnitude(-along, braking) * mass);
        }
    }

    if (tracked && !rb->isKinematic && m_vehicle->IsActive()) {
        // The tracks turn the body about its up axis; with no steering they hold its heading.
        Vector3 up = transform()->up();
        Vector3 w = rb->angularVelocity();
        float target = canControl && engineRunning ? steerInput * turnRate * Mathf::Deg2Rad : 0.0f;
        float yaw = Vector3::Dot(w, up);
        if (target != 0.0f || std::fabs(yaw) > 1e-4f) rb->SetAngularVelocity(w + up * (target - yaw));
    }
}

void CarController::Update() {
    if (auto* rb = GetComponent<Rigidbody>()) speed = rb->velocity().Magnitude() * kKmhPerMs;
    ShowWheels();
}

void CarController::ShowWheels() {
    if (!m_vehicle) return;
    int i = 0;
    for (const Ref<Transform>& w : wheels) {
        if (!w) continue;
        if (i >= m_vehicle->wheelCount()) break;
        // The index advances before the activity check, so it stays matched to the list; models of
        // an inactive vehicle stay where they are.
        WheelState s = m_vehicle->wheel(i++);
        if (!m_vehicle->IsActive()) continue;
        w->SetPositionAndRotation(s.position, s.rotation);
    }
}

void CarController::OnDestroy() {
    m_vehicle.reset();
}

}  // namespace gw
