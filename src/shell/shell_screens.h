#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace gw {

class Text;

/// On the main menu: the game-start advertisement event, once per run, as soon as the shell has
/// its settings.
class GameStartAdvertisement : public Behaviour {
public:
    void Start() override;

    /// Whether this run has had its game-start event (a new run in tests).
    static inline bool Done = false;

private:
    Routine WaitForShell();
};

/// The advertisement test screen: fires any event, shows and hides the banner, asks for the
/// rating prompt and shows what the shell decided, line by line.
class AdsTestPanel : public Behaviour {
public:
    Ref<gw::Text> LogText;     ///< the shell's recent decisions
    Ref<gw::Text> StatusText;  ///< the shell's state and the delay rule
    bool IgnoreDelay = true;   ///< events here are not held back by the delay between adverts

    void Update() override;

    /// Fires the event with that number (1 GameStart ... 10 GameplayExitDialogue), as the game's
    /// screens do.
    void ShowEvent(int event);
    void ShowBanner();
    void HideBanner();
    void ShowRatingPrompt();
    /// Switches between keeping and ignoring the delay between two full-screen adverts.
    void ToggleDelay();
};

}  // namespace gw
