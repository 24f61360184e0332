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
/// Deceleration (m/s²) of a running machine with no pedal pressed: it coasts to a stop.
constexpr float kRollingResistance = 0.4f;
constexpr float kGamepadDeadZone = 0.15f;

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
        s.dampingCompression = 0.3f * critical;
        s.dampingRelaxation = 0.5f * critical;
        s.frictionSlip = grip;
        m_vehicle->AddWheel(s);
        m_steered.push_back(top.z > 0.01f);
    };
    bool any = false;
    for (const Ref<Transform>& w : wheels) {
        if (!w) continue;
        // The wheel model sits at its centre at rest; the suspension top is above it.
        add(self->InverseTransformPoint(w->position()) + Vector3(0, suspensionLength, 0));
        any = true;
    }
    if (!any) {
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
    float drive = 0.0f;    // m/s², signed along forward
    float braking = 0.0f;  // m/s²
    if (!canControl || !engineRunning) {
        braking = brakeDeceleration;
        reversing = false;
    } else {
        if (brakeInput > 0.0f && forward < kStandstill && !reversing) reversing = true;
        if (throttleInput > 0.0f && forward > -kStandstill && reversing) reversing = false;
        if (!reversing) {
            if (throttleInput > 0.0f && forward * kKmhPerMs < maxSpeed) drive = acceleration * throttleInput;
            braking = brakeDeceleration * brakeInput;
        } else {
            if (brakeInput > 0.0f && -forward * kKmhPerMs < maxReverseSpeed)
                drive = -acceleration * brakeInput;
            braking = brakeDeceleration * throttleInput;
        }
        if (drive == 0.0f && braking == 0.0f) braking = kRollingResistance;
    }

    const int n = m_vehicle->wheelCount();
    const float perWheel = n > 0 ? mass / static_cast<float>(n) : 0.0f;
    for (int i = 0; i < n; ++i) {
        m_vehicle->SetEngineForce(i, drive * perWheel);
        m_vehicle->SetBrake(i, drive != 0.0f ? 0.0f : braking * perWheel);
        bool steers = !tracked && m_steered[static_cast<std::size_t>(i)];
        m_vehicle->SetSteering(i, steers ? steerInput * maxSteerAngle : 0.0f);
    }

    // Held by the brakes: static grip cancels the pull of gravity along the ground, so a braked
    // machine stands still on a slope instead of creeping down it.
    if (drive == 0.0f && braking >= brakeDeceleration * 0.5f && m_vehicle->IsActive() &&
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
        WheelState s = m_vehicle->wheel(i++);
        if (!m_vehicle->IsActive()) continue;
        w->SetPositionAndRotation(s.position, s.rotation);
    }
}

void CarController::OnDestroy() {
    m_vehicle.reset();
}

}  // namespace gw
