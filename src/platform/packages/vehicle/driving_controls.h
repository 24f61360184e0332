#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/packages/vehicle/hold_button.h"

namespace gw {

/// The on-screen driving interface: a throttle and a brake pedal and two steering buttons, each a
/// HoldButton somewhere in the UI. A CarController reads the controls it is given, or else the
/// driving controls enabled last (the shown driving canvas). The brake pedal held at a standstill
/// drives backwards.
class DrivingControls : public Behaviour {
public:
    Ref<HoldButton> throttlePedal;
    Ref<HoldButton> brakePedal;
    Ref<HoldButton> steerLeftButton;
    Ref<HoldButton> steerRightButton;

    /// 0 or 1 each.
    float Throttle() const;
    float Brake() const;
    /// -1 (left), 0 or 1 (right).
    float Steer() const;

    /// The driving controls enabled last and still enabled, or null.
    static DrivingControls* Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Ref<DrivingControls> s_active;
};

}  // namespace gw
