#pragma once

#include "platform/core/behaviour.h"
#include "shell/rating_system.h"

namespace gw {

/// The rating dialogue's buttons. While it is shown the game runs at time scale 0.1; closing it
/// gives back the time scale it found.
class RatingDialogueHandler : public Behaviour {
public:
    RatingDialogueType Type = RatingDialogueType::None;

    void OnEnable() override;
    /// A dialogue closed any other way (scene change, deactivation) also gives the time scale back.
    void OnDisable() override;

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

    float m_timeScaleBefore = 1.0f;
    bool m_open = false;
};

}  // namespace gw
