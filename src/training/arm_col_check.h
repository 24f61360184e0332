#pragma once

#include "training/two_point_check.h"

namespace gw {

/// The arm target of the points lesson; its done button ends the initial training and completes
/// the level 3 s later. It asks for the arm step when it starts, so it sits on an object that
/// first becomes active with that step.
class ArmColCheck : public TwoPointCheck {
public:
    Ref<GameObject> ArmColBtn;  ///< the done button

    void Start() override;
    /// The done button: the congratulations, every target hidden, "FirstLevelDone" in 3 s.
    void TrainingDone();
    /// Completes the level (straight to the gameplay screens, not through the controller).
    void FirstLevelDone();

protected:
    Ref<GameObject>& DoneButton() override { return ArmColBtn; }
};

}  // namespace gw
