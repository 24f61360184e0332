/*
 * Counts launches, hours and named events in the settings store and creates the rating dialogue
 * when a limit is reached. Awake makes one object the holder of the shared Instance and of the
 * event listener; Start then tests the launch conditions, while EventDidOccur handles events as
 * they come. Both paths end in ShowRatingDialogue, which refuses, waits for the screen to clear or
 * creates the dialogue. The counts live in the store, so they carry over from one run to the next.
 */
#include "shell/rating_system.h"

#include "app/back_key_panel.h"
#include "app/rating_events.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/core/transform.h"
#include "platform/store/settings_store.h"
#include "shell/ad_initializer.h"
#include "shell/interruption_rules.h"
#include "shell/rating_dialogue_handler.h"
#include "shell/screen_cover.h"

namespace gw {

namespace {

/// Hours from the stored time to now; false when nothing readable is stored.
bool HoursSince(std::string_view key, float& hours) {
    DateTime then;
    // On failure `hours` keeps its old value, so the caller supplies the fallback, as Start does
    // for the period.
    if (!DateTime::TryParse(Prefs::GetString(key), then)) return false;
    hours = static_cast<float>((Clock::Now() - then).TotalHours());
    return true;
}

}  // namespace

void RatingSystem::Awake() {
    if (Instance && Instance.Get() != this) {
        Log::Info("Destroying" + gameObject()->name);
        Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    // Moved out from under its parent first, so that a parent destroyed with its scene cannot take
    // this object with it.
    transform()->SetParent(nullptr, true);
    Object::DontDestroyOnLoad(gameObject());
    ::gw::RatingEvents::SetListener([](const std::string& name) { RatingSystem::EventDidOccur(name); });
}

void RatingSystem::OnDestroy() {
    // A duplicate destroyed by Awake comes through here too, and must not take the listener and
    // Instance away from the one that stays.
    if (Instance.Get() != this) return;
    ::gw::RatingEvents::SetListener({});
    Instance = nullptr;
}

void RatingSystem::RestartHoursPeriod() {
    Prefs::SetString("DayBasedRatingTimeStart", Clock::Now().ToString());
}

void RatingSystem::Start() {
    if (Instance.Get() != this) return;
    if (Prefs::GetString("LastLaunchTime").empty()) {
        RestartHoursPeriod();
    } else {
        // LastLaunchTime is overwritten at the end of Start; storing the new time before this read
        // would give a figure near zero.
        HoursSince("LastLaunchTime", HoursSinceLastLaunch);
        // An unreadable period start begins a new period rather than counting from year 1.
        if (!HoursSince("DayBasedRatingTimeStart", HoursSinceDayBasedRatingStarted)) {
            HoursSinceDayBasedRatingStarted = 0.0f;
            RestartHoursPeriod();
        }
    }
    // Stops at the largest int instead of wrapping to a negative count, which would fall below the
    // launch limit.
    LaunchCount = SaturatingAdd(Prefs::GetInt("LaunchedCount"), 1);
    Prefs::SetInt("LaunchedCount", LaunchCount);
    // Before the player has finished a few levels the launch conditions are not tested at all, so
    // the periods they restart keep running until a prompt may ask.
    if (InterruptionRules::MayAskForRating()) {
        const RatingDialogueType type = TestLaunchConditions();
        if (type != RatingDialogueType::None) ShowRatingDialogue(type);
    }
    Prefs::SetString("LastLaunchTime", Clock::Now().ToString());
}

RatingDialogueType RatingSystem::TestLaunchConditions() {
    const int launches =
        Prefs::GetInt("LaunchCountRemindMeLatterStarted") == 1 ? OnLaunchLaunchReminder : OnLaunchLaunchLimit;
    const int hours =
        Prefs::GetInt("DayBasedRatingRemindMeLatterStarted") == 1 ? OnLaunchDayReminder : OnLaunchDayLimit;
    const bool launchOK = LaunchCount >= launches;
    const bool hoursOK = HoursSinceDayBasedRatingStarted >= static_cast<float>(hours);
    const bool pass =
        LaunchConditionType == ConditionType::AND ? (launchOK && hoursOK) : (launchOK || hoursOK);
    if (!pass) return RatingDialogueType::None;
    RatingDialogueType type = RatingDialogueType::None;
    // When both conditions hold, both counters restart and the launch test, coming second, decides
    // the type. With the default limits and OR, 6 launches and 5 hours give LaunchCountBased,
    // while 3 launches and 5 hours give DayBased and leave the launch count alone.
    if (hoursOK) {
        RestartHoursPeriod();
        type = RatingDialogueType::DayBased;
    }
    if (launchOK) {
        Prefs::SetInt("LaunchedCount", 0);
        type = RatingDialogueType::LaunchCountBased;
    }
    return type;
}

void RatingSystem::EventDidOccur(std::string_view name) {
    RatingSystem* self = Instance.Get();
    if (!self) return;
    for (const RateEvent& event : self->RatingEvents) {
        if (event.RateEventName != name) continue;
        // The event's name is itself the store key, so it must differ from the other keys used
        // here, such as LaunchedCount. With a limit of 3, the counts 1 and 2 are stored; the third
        // occurrence stores 0 and asks, if asking is allowed.
        const int count = SaturatingAdd(Prefs::GetInt(event.RateEventName), 1);
        // Too early to ask: the count goes on, and the first occurrence once asking is allowed asks.
        if (count < event.RateEventLimit || !InterruptionRules::MayAskForRating()) {
            Prefs::SetInt(event.RateEventName, count);
            return;
        }
        Prefs::SetInt(event.RateEventName, 0);
        if (Prefs::GetInt("RatingSystemDisabled") != 1)
            self->ShowRatingDialogue(RatingDialogueType::EventBaseds);
        return;
    }
}

Routine RatingSystem::ShowInTurn(RatingDialogueType type) {
    WaitUntil turn{[] { return !ScreenCover::AnyShown(); }};  // named: a temporary may be freed twice
    co_await turn;
    // Cleared before the call, or ShowRatingDialogue would take this request for one still waiting
    // and drop it. If another cover is up by then, the call begins a new wait.
    m_waiting = false;
    ShowRatingDialogue(type);
}

void RatingSystem::ShowRatingDialogue(RatingDialogueType type) {
    if (RatingDialogueInstance || m_waiting) return;  // one prompt at a time
    if (AdInitializer::AdsDisabled) return;
    if (ScreenCover::AnyShown()) {
        // Set before the routine starts, because ShowInTurn is what clears it; requests made in
        // the meantime are dropped, not queued.
        m_waiting = true;
        StartRoutine(ShowInTurn(type));
        return;
    }
    if (!RatingDialogueTemplate) {
        Log::Warning("The rating prompt has no dialogue template");
        return;
    }
    const GameObject* original = RatingDialogueTemplate.Get();
    GameObject* dialogue = Object::Instantiate(original, original->transform()->parent());
    dialogue->name = original->name + "(Clone)";
    RatingDialogueHandler* handler = dialogue->GetComponentInChildren<RatingDialogueHandler>(true);
    // The type is set before the dialogue becomes active, so its buttons know from the start which
    // reminders they change.
    if (handler) handler->Type = type;
    dialogue->SetActive(true);
    RatingDialogueInstance = dialogue;
    // The back key dismisses the prompt and changes nothing stored, as closing it does.
    Ref<RatingDialogueHandler> closer = handler;
    BackKeyPanel::Attach(dialogue, [closer] {
        if (closer) closer->Close();
    });
    ScreenCover::Attach(dialogue);
    // The enum's value indexes the name list, so both must keep the same order: EventBaseds is 3
    // and takes the fourth name.
    AdInitializer::Decide("Rating prompt shown (" +
                          EnumNames<RatingDialogueType>::Get()[static_cast<int>(type)] + ")");
}

}  // namespace gw
