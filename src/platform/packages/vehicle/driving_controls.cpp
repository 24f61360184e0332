#include "platform/packages/vehicle/driving_controls.h"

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
    if (s_active.Get() == this) s_active.Reset();
}

}  // namespace gw
