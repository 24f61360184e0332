#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace gw {

class GameObject;

/// A panel that covers the screen: a full-screen advertisement, a rewarded video, the rating
/// prompt, a dialogue. While any is shown the game is paused (time scale 0) and takes no game
/// input (Input::HoldGameInput: no keys but the back key, no axes, no pointer motion); the panel
/// itself still takes the pointer and the back key. When the last one goes, the time scale
/// returns to what it was before the first came, or to what a screen set under the cover (the
/// loading screen starting, a dialogue's own button).
class ScreenCover : public Behaviour {
public:
    /// Makes `panel` a cover (an existing ScreenCover is kept). Nothing for a null panel.
    static ScreenCover* Attach(GameObject* panel);
    /// True while a cover is shown.
    static bool AnyShown();
    /// The time scale the game returns to when the covers go (the scale now when none is shown).
    static float TimeScaleUnder();
    /// A screen waiting for its turn to cover the game (a due daily reward), or no longer waiting.
    static void Queue(Behaviour* waiting, bool on);
    /// True when the first screens are through: no cover is shown, none waits for its turn, and
    /// the shell has no dialogue still to show nor may bring one soon (AdInitializer::
    /// DialoguesPending, Settling). A screen that
    /// only informs (the first visit's tutorial) shows once this holds, so screens come one at a
    /// time: the shell's dialogues, then the daily reward, then the tutorial.
    static bool Quiet();
    /// Forgets the covers and lets the input go (a new run, in tests).
    static void Reset();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_shown = false;
};

}  // namespace gw
