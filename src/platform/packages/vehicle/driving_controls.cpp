/*
 * Turns held on-screen buttons into the pedal and steering values that CarController reads, and
 * shows the engine's state on its button. The controls enabled last register themselves in a
 * shared static reference, which serves machines that have no controls assigned.
 */
#include "platform/packages/vehicle/driving_controls.h"

#include "platform/core/game_object.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace gw {

namespace {
float Held(const Ref<HoldButton>& button) {
    return button && button->IsHeld() ? 1.0f : 0.0f;
}
}  // namespace

float DrivingControls::Throttle() const {
    return isActiveAndEnabled() ? Held(throttlePedal) : 0.0f;
}

float DrivingControls::Brake() const {
    return isActiveAndEnabled() ? Held(brakePedal) : 0.0f;
}

float DrivingControls::Steer() const {
    // Both buttons held give 1 - 1 = 0, straight ahead.
    return isActiveAndEnabled() ? Held(steerRightButton) - Held(steerLeftButton) : 0.0f;
}

DrivingControls* DrivingControls::Active() {
    DrivingControls* c = s_active.Get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

void DrivingControls::OnEnable() {
    s_active = Ref<DrivingControls>(this);
}

void DrivingControls::OnDisable() {
    // Another set may have been enabled since; only the current holder clears the reference, so
    // switching canvases works in either order.
    if (s_active.Get() == this) s_active.Reset();
}

CarController* EngineButton::Machine() const {
    if (car) return car.Get();
    const auto* button = GetComponent<Button>();
    if (!button) return nullptr;
    for (const ActionBinding& binding : button->onClick.bindings) {
        // Bindings to other components, or without a target, are passed over; the first target
        // that has a CarController wins.
        if (binding.component != "CarController" || !binding.target) continue;
        if (auto* found = binding.target->GetComponent<CarController>()) return found;
    }
    return nullptr;
}

void EngineButton::Update() {
    // The argument true is passed for the search; once found, the label is kept and not searched
    // for again.
    if (!label) label = GetComponentInChildren<Text>(true);
    const CarController* machine = Machine();
    // With no machine found, the button shows the stopped look.
    const bool running = machine && machine->engineRunning;
    if (label) label->text = running ? runningText : stoppedText;
    if (auto* image = GetComponent<Image>()) image->color = running ? runningColor : stoppedColor;
}

}  // namespace gw
