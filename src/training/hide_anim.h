#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The lesson intro: when its animation ends the start-engine buttons appear.
class HideAnim : public Behaviour {
public:
    Ref<GameObject> AnimObj;  ///< the intro animation
    Ref<GameObject> AnimBG;   ///< its background panel

    /// The intro animation's end (an animation event): the background and the start button(s).
    void HideAnimNow();
    /// The intro's start button.
    void LetsStartClicked();
};

}  // namespace gw
