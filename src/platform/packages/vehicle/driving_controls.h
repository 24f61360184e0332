#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/packages/vehicle/hold_button.h"

namespace gw {

class CarController;
class Image;
class Text;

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

/// On a machine's Engine button: shows whether that machine's engine runs, every frame, by the
/// label's text and the button's colour. The machine is `car`, or else the CarController the
/// button's click toggles (its first binding to a CarController).
class EngineButton : public Behaviour {
public:
    Ref<CarController> car;
    Ref<Text> label;  ///< none: the first Text below the button
    std::string runningText = "Engine: on";
    std::string stoppedText = "Engine: off";
    Color runningColor{0.18f, 0.55f, 0.3f, 1.0f};
    Color stoppedColor{0.2f, 0.29f, 0.37f, 1.0f};

    /// The machine shown: `car`, or the one the button's click toggles; null when there is none.
    CarController* Machine() const;

    void Update() override;
};

}  // namespace gw
