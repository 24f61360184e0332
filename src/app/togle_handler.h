#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Toggle;

/// Shows one object while the toggle on its own object is on and another while it is off.
class TogleHandler : public Behaviour {
public:
    Ref<GameObject> OnOn;   ///< shown exactly while the toggle is on (optional)
    Ref<GameObject> OnOff;  ///< shown exactly while it is off (optional)
    Ref<Toggle> Tog;        ///< the toggle on this object, taken when it starts

    void Start() override;
    void Update() override;
};

}  // namespace gw
