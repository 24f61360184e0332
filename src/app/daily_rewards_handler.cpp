#include "app/daily_rewards_handler.h"

#include "app/brix_gameplay_settings.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/store/settings_store.h"
#include "shell/ad_initializer.h"
#include "shell/screen_cover.h"

namespace gw {

void DailyRewardsHandler::Start() {
    if (!BRIXGameplaySettings::getDailyRewardsAllowed()) {
        Object::Destroy(gameObject());
        return;
    }
    if (DailyRewardCheck) return;

    HoursToCheckBeforeNextReward = BRIXGameplaySettings::getHoursToCheckBeforeNextReward();
    bool show = BRIXGameplaySettings::getAlwaysShowDailyRewardOnStart();
    bool due = false;
    const std::string last = Prefs::GetString("LastSavedTime");
    if (last.empty()) {
        // Never claimed: the first reward of the cycle is due at once.
        Prefs::SetInt("NextDailyRewardToShowIndex", 0);
        show = true;
        due = true;
    } else {
        // An unreadable time counts as the earliest date, so a reward is due.
        const double hours = (Clock::Now() - DateTime::Parse(last)).TotalSeconds() / 60.0 / 60.0;
        due = hours > HoursToCheckBeforeNextReward;
        if (due) show = true;
    }

    Prefs::SetInt("DailyRewardToShowNow", -1);
    if (due) Prefs::SetInt("DailyRewardToShowNow", Prefs::GetInt("NextDailyRewardToShowIndex"));

    if (show) {
        Log::Info("Showing Daily Reward");
        if (!ScreenCover::AnyShown() && !AdInitializer::DialoguesPending()) {
            ShowDailyRewardScreen();
        } else {
            ScreenCover::Queue(this, true);
            StartRoutine(ShowInTurn());
        }
    }
    DailyRewardCheck = true;
    NextDailyRewardToShowIndex = Prefs::GetInt("NextDailyRewardToShowIndex");
}

void DailyRewardsHandler::OnDestroy() {
    ScreenCover::Queue(this, false);
}

Routine DailyRewardsHandler::ShowInTurn() {
    // A shell dialogue no screen of this scene shows (no starter here) holds it back a moment only.
    const float until = Time::realtimeSinceStartup + kShellDialogueWait;
    WaitUntil turn{[until] {
        return !ScreenCover::AnyShown() &&
               (!AdInitializer::DialoguesPending() || Time::realtimeSinceStartup > until);
    }};
    co_await turn;
    ScreenCover::Queue(this, false);
    ShowDailyRewardScreen();
}

void DailyRewardsHandler::ShowDailyRewardScreen() {
    if (!DailyRewardDialogueTemplate) {
        Log::Warning("DailyRewardsHandler: no dialogue template");
        return;
    }
    GameObject* source = DailyRewardDialogueTemplate.Get();
    GameObject* copy = Object::Instantiate(source, source->transform()->parent());
    // Named apart from the template, so the open dialogue can be told from it by path.
    copy->name = source->name + "(Clone)";
    // While it is up the menu under it is paused and takes no keys.
    ScreenCover::Attach(copy);
    copy->SetActive(true);
    DailyRewardDialogueInstance = copy;
}

}  // namespace gw
