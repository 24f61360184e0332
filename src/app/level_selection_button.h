#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Text;

/// A level button of the selection lists: locking shows the padlock and disables the control.
class LevelSelectionButton : public Behaviour {
public:
    Ref<GameObject> Lock;  ///< the padlock overlay
    Ref<Text> t;           ///< the caption (set by the scene)

    /// The button or toggle on this object becomes non-interactable; the padlock shows.
    void LockButton();
    /// The button or toggle on this object becomes interactable; the padlock hides.
    void UnlockButton();
};

}  // namespace gw
