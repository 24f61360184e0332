#pragma once

#include <string>
#include <vector>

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
    /// What a press on the padlock tells the player.
    std::string LockedMessage() const;

    /// Fills `buttons` with the first `total` children of `parent` (missing ones stay null) and
    /// unlocks the first `unlocked` of them, locking the rest.
    static void LockAndUnlock(const GameObject& parent, int total, int unlocked,
                              std::vector<Ref<GameObject>>& buttons);
};

}  // namespace gw
