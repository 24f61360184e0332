#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameController;
class GameObject;
class Text;

/// The level countdown. The count runs in sixtieths of a second: every Interval / 60 s of game
/// time a tick takes Interval units off, and at 0 or below the controller is told time is up.
/// The display formats the count as if it were seconds and shows its hours and minutes, which
/// are therefore the real minutes and seconds (7200 units show as 02:00).
class Timer : public Behaviour {
public:
    float MaxTime = 0.0f;             ///< units ResetTimer restores
    float CurrentTime = 0.0f;         ///< remaining units (60 per second of game time)
    float CurrentTimeSeconds = 0.0f;  ///< CurrentTime / 60, refreshed every frame
    float Interval = 7.0f;            ///< units per tick; a tick every Interval / 60 s
    std::string formatedTime;         ///< the last display text
    Ref<Text> TimerText;              ///< the display
    Ref<GameController> gController;  ///< told when the time is up
    Ref<GameObject> HurryText;        ///< the hurry warning; may be absent
    bool isHurry = false;             ///< the warning has fired (or is held back)
    bool isRunning = false;           ///< the repeating tick is scheduled
    bool isCheckPointFormat = false;  ///< three fields (the third in sixtieths of a second)

    void Start() override;
    void Update() override;

    /// (Re)starts the countdown at `startTime` units; never doubles the tick rate.
    void StartTimer(float startTime);
    void TimerTickMS();
    void TimeOver();
    /// The display text; also shows the hurry warning once in its window.
    std::string GetTImeValueFormated();
    void HideHurry();
    void InitHuury();
    void ResetTimer();
    void StopTimer();
    void PauseTimer();
    /// Restarts the ticks from the current count.
    void ResumeTimer();

private:
    float TickSeconds() const { return Interval / 60.0f; }
};

}  // namespace gw
