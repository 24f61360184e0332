#pragma once

#include "platform/core/behaviour.h"
#include "shell/rating_system.h"

namespace gw {

/// The rating dialogue's buttons. The dialogue is a ScreenCover: the game under it is paused and
/// takes no game input, and gets its time scale back when it goes.
class RatingDialogueHandler : public Behaviour {
public:
    RatingDialogueType Type = RatingDialogueType::None;

    /// Opens the store page, stops the reminder and never asks again.
    void RateButtonPressed();
    /// Closes and stops the reminder of its type.
    void NotNowButtonPressed();
    /// Asks again after the reminder's launches or hours.
    void RemindMeLaterButtonPressed();
    /// Closes without an answer (the back key): nothing stored changes, the prompt comes again
    /// when its conditions next hold.
    void Close();

private:
    void StopReminder();
};

}  // namespace gw
