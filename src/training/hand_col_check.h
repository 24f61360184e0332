#pragma once

#include "training/two_point_check.h"

namespace gw {

/// The bucket target of the points lesson; its done button ends the bucket step and begins the arm
/// step.
class HandColCheck : public TwoPointCheck {
public:
    Ref<GameObject> HandColBtn;  ///< the done button

    /// The done button: "Well Done !!!", and the arm step's target and points are shown.
    void TrainingDone();

protected:
    Ref<GameObject>& DoneButton() override { return HandColBtn; }
};

}  // namespace gw
