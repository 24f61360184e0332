/*
 * Runs a countdown through two separate paths. A repeating TimerTickMS lowers CurrentTime and
 * hands over to TimeOver, while Update formats whatever count is left every frame. Formatting also
 * drives the hurry warning, so GetTImeValueFormated is not a plain getter. StopTimer and
 * ResumeTimer only remove and restore the schedule and leave the count as it stands.
 */
#include "training/timer.h"

#include <cstdlib>

#include "platform/core/game_object.h"
#include "platform/core/time_span.h"
#include "platform/ui/text.h"
#include "training/game_controller.h"

namespace gw {

namespace {

constexpr float kHurryUpper = 700.0f;  ///< units: the warning window is (650, 700]
constexpr float kHurryLower = 650.0f;
constexpr float kHurrySeconds = 5.0f;
constexpr float kHurryHoldSeconds = 5.0f;  ///< no warning in the first seconds after start

/// Two digits at least, zero-padded, the sign in front of the padding ("-03").
std::string TwoDigits(int value) {
    const int magnitude = std::abs(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

void Timer::Start() {
    if (HurryText) HurryText->SetActive(false);
    // Set as if the warning had already fired, which holds it back until InitHuury or HideHurry
    // clears the flag.
    isHurry = true;
    Invoke("InitHuury", kHurryHoldSeconds);
}

void Timer::Update() {
    CurrentTimeSeconds = CurrentTime / 60.0f;
    formatedTime = GetTImeValueFormated();
    if (TimerText) TimerText->text = GetTImeValueFormated();
}

void Timer::StartTimer(float startTime) {
    if (isRunning) CancelInvoke("TimerTickMS");
    // With Interval 7 a tick comes every 7 / 60 = 0.117 s and takes 7 units, so the count falls by
    // 60 a second whatever the Interval.
    InvokeRepeating("TimerTickMS", TickSeconds(), TickSeconds());
    isRunning = true;
    CurrentTime = startTime;
    const std::string shown = GetTImeValueFormated();
    if (TimerText) TimerText->text = shown;
}

void Timer::TimerTickMS() {
    CurrentTime -= Interval;
    TimeOver();
}

void Timer::TimeOver() {
    // Ticks can step past zero: 7200 units leave 4 after 1028 ticks, and the next gives -3.
    if (CurrentTime > 0.0f) return;
    // Cancelled before the controller is told, so ticks it might start again from timeUp would
    // survive.
    CancelInvoke("TimerTickMS");
    if (gController) gController->timeUp();
}

std::string Timer::GetTImeValueFormated() {
    // For example, 4530 units read as 1 h 15 min 30 s and show as 01:15, or 01:15:30 in the
    // checkpoint format.
    const TimeSpan span = TimeSpan::FromSeconds(CurrentTime);
    std::string text = TwoDigits(span.Hours()) + ":" + TwoDigits(span.Minutes());
    if (isCheckPointFormat) text += ":" + TwoDigits(span.Seconds());

    if (CurrentTime > kHurryLower && CurrentTime <= kHurryUpper && !isHurry) {
        isHurry = true;
        if (HurryText) HurryText->SetActive(true);
        // In these 5 s a running count drops 300 units, well below 650, so the flag HideHurry
        // clears cannot fire the warning twice.
        Invoke("HideHurry", kHurrySeconds);
    } else if (CurrentTime > kHurryUpper && isHurry) {
        HideHurry();
    }
    return text;
}

void Timer::HideHurry() {
    if (HurryText) HurryText->SetActive(false);
    isHurry = false;
}

void Timer::InitHuury() {
    isHurry = false;
}

void Timer::ResetTimer() {
    CurrentTime = MaxTime;
}

void Timer::StopTimer() {
    if (!isRunning) return;
    isRunning = false;
    CancelInvoke("TimerTickMS");
}

void Timer::PauseTimer() {
    StopTimer();
}

void Timer::ResumeTimer() {
    // A second schedule beside the first would double the rate.
    if (isRunning) return;
    InvokeRepeating("TimerTickMS", TickSeconds(), TickSeconds());
    isRunning = true;
}

}  // namespace gw
