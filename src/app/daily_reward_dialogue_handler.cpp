/*
 * Shows the cycle of daily rewards, counts down to the next one and hands it out when claimed. The
 * state lives in the settings store: the index of the next reward, the index due now (-1 for none)
 * and the time of the last claim. RefreshClaim turns these into what the dialogue shows,
 * UpdateTime makes the next reward due once the wait is over, and ClaimDailyReward gives it and
 * moves the cycle on.
 */
#include "app/daily_reward_dialogue_handler.h"

#include <cmath>
#include <string>

#include "app/back_key_panel.h"
#include "app/brix_gameplay_settings.h"
#include "app/daily_reward_ui.h"
#include "app/screen_message.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/core/text_format.h"
#include "platform/core/time.h"
#include "platform/core/time_span.h"
#include "platform/core/transform.h"
#include "platform/store/settings_store.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gw {

void DailyRewardDialogueHandler::Start() {
    // The closer holds a Ref rather than a bare pointer, so it does nothing once the dialogue is
    // destroyed.
    Ref<DailyRewardDialogueHandler> self(this);
    BackKeyPanel::Attach(gameObject(), [self] {
        if (self) self->CloseButtonPressed();
    });
    HoursToCheckBeforeNextReward = BRIXGameplaySettings::getHoursToCheckBeforeNextReward();
    Products = BRIXGameplaySettings::getProducts();
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
        DailyReward& reward = Rewards[i];
        const ProductInfo* info = nullptr;
        if (reward.Reward == RewardType::Product && reward.ProductIdToGive >= 0 &&
            reward.ProductIdToGive < static_cast<int>(Products.size())) {
            info = &Products[static_cast<std::size_t>(reward.ProductIdToGive)];
        }
        reward.Init(info, static_cast<int>(i), RewardCellsParent.Get(), RewardCellTemplate.Get());
    }
    // Comes after the loop because it marks the cells that Init makes.
    RefreshClaim();
}

void DailyRewardDialogueHandler::LateUpdate() {
    UpdateTime();
}

void DailyRewardDialogueHandler::RefreshClaim() {
    const int count = static_cast<int>(Rewards.size());
    int next = Prefs::GetInt("NextDailyRewardToShowIndex");
    const int storedNext = next;
    CurrentDailyRewardToShowIndex = Prefs::GetInt("DailyRewardToShowNow");
    // Stored indexes from a longer cycle (or hand-edited) start the cycle over instead of
    // pointing past the rewards.
    if (count > 0 && (next < 0 || next >= count)) {
        next = 0;
        Prefs::SetInt("NextDailyRewardToShowIndex", next);
    }
    if (CurrentDailyRewardToShowIndex != -1 &&
        (CurrentDailyRewardToShowIndex < 0 || CurrentDailyRewardToShowIndex >= count)) {
        // Due only when it was the next reward of a longer cycle; any other index outside the list
        // is nothing due (it must not open a claim of its own).
        CurrentDailyRewardToShowIndex = count > 0 && CurrentDailyRewardToShowIndex == storedNext ? next : -1;
        Prefs::SetInt("DailyRewardToShowNow", CurrentDailyRewardToShowIndex);
    }

    if (ClaimObjectGlow) ClaimObjectGlow->SetActive(false);

    // Stays -1 when the cycle is at its start; otherwise it ends as next - 1, so lastClaimed + 1
    // is the next reward's cell.
    int lastClaimed = -1;
    for (int i = 0; i < count; ++i) {
        DailyRewardUI* ui = Rewards[static_cast<std::size_t>(i)].UI.Get();
        if (i < next) {
            if (ui && ui->Claimed) ui->Claimed->SetActive(true);
            lastClaimed = i;
        }
        if (i == CurrentDailyRewardToShowIndex && ui) ui->MarkAsClaim(ClaimObjectGlow.Get());
    }

    const bool nothingDue = CurrentDailyRewardToShowIndex == -1;
    if (nothingDue) {
        m_secondsElapsed = (Clock::Now() - DateTime::Parse(Prefs::GetString("LastSavedTime"))).TotalSeconds();
        SecondsElapsed = SecondsSinceLastLaunch = static_cast<float>(m_secondsElapsed);
    }
    if (NoClaim) NoClaim->SetActive(nothingDue);
    if (Claim) Claim->SetActive(!nothingDue);

    CentreStrip(lastClaimed);
}

void DailyRewardDialogueHandler::CentreStrip(int lastClaimed) {
    if (!RewardCellsParent || !RewardCellTemplate) return;
    RectTransform* strip = RewardCellsParent->GetComponent<RectTransform>();
    RectTransform* cell = RewardCellTemplate->GetComponent<RectTransform>();
    Transform* viewTransform = RewardCellsParent->transform()->parent();
    RectTransform* view =
        viewTransform ? viewTransform->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!strip || !cell || !view) return;
    const HorizontalLayoutGroup* layout = RewardCellsParent->GetComponent<HorizontalLayoutGroup>();
    const float s = layout ? layout->spacing : 0.0f;
    const float w = cell->rect().width;
    const float W = view->rect().width;
    // Puts the middle of the next reward's slot (cell plus spacing) at the middle of the view, for
    // a strip that starts at the view's left edge when x is 0. With w 200, s 20, W 900 and
    // lastClaimed 1, x is -110 - 440 + 450 = -100; the third slot's middle, 550 along the strip,
    // lands at 450.
    strip->anchoredPosition.x = -(w + s) / 2.0f - static_cast<float>(lastClaimed + 1) * (w + s) + W / 2.0f;
}

void DailyRewardDialogueHandler::UpdateTime() {
    if (CurrentDailyRewardToShowIndex != -1) return;
    // Real seconds: the wait is one of hours on the clock, and the game is paused under the dialogue.
    m_secondsElapsed += Time::unscaledDeltaTime;
    // The float is just a copy. Summing frames in it would drift: near 86400 a float moves in
    // steps of 1/128, so adding 1/60 s would add only 1/64 s.
    SecondsElapsed = static_cast<float>(m_secondsElapsed);
    const double remaining = static_cast<double>(HoursToCheckBeforeNextReward) * 3600.0 - m_secondsElapsed;
    if (remaining <= 0.0) {
        // The store is written first because RefreshClaim reads the due index back from it.
        Prefs::SetInt("DailyRewardToShowNow", Prefs::GetInt("NextDailyRewardToShowIndex"));
        RefreshClaim();
        return;
    }
    if (TimeDisplay) TimeDisplay->text = FormatCountdown(remaining);
}

std::string DailyRewardDialogueHandler::FormatCountdown(double remainingSeconds) {
    const TimeSpan span = TimeSpan::FromSeconds(std::floor(remainingSeconds));
    // Total hours, not the hour of the day, so waits beyond a day show in full: 90061.7 s is
    // floored to 90061 and gives 25:01:01.
    const std::int64_t hours = span.ToMicroseconds() / TimeSpan::kMicrosecondsPerHour;
    return TextFormat::Format("{0:D2}:{1:D2}:{2:D2}", {hours, span.Minutes(), span.Seconds()});
}

void DailyRewardDialogueHandler::ClaimDailyReward() {
    const int count = static_cast<int>(Rewards.size());
    if (CurrentDailyRewardToShowIndex < 0 || CurrentDailyRewardToShowIndex >= count) {
        // Only reachable by calling it while the countdown runs: nothing is due, nothing changes.
        Log::Warning("DailyRewardDialogueHandler: no daily reward is due");
        return;
    }
    Prefs::SetString("LastSavedTime", Clock::Now().ToString());
    // Past the last reward the cycle starts over: with 7 rewards, 6 + 1 gives 0. The saturating
    // add keeps a huge stored index from overflowing before this test.
    int next = SaturatingAdd(Prefs::GetInt("NextDailyRewardToShowIndex"), 1);
    if (next >= count || next < 0) next = 0;
    Prefs::SetInt("NextDailyRewardToShowIndex", next);
    // Nothing is due any more: a dialogue opened again in this run counts down rather than
    // offering the same reward twice.
    Prefs::SetInt("DailyRewardToShowNow", -1);
    // Uses the member, which still holds the claimed index although the store already says that
    // nothing is due.
    ScreenMessage::Show(Rewards[static_cast<std::size_t>(CurrentDailyRewardToShowIndex)].GiveReward());
    Object::Destroy(gameObject());
}

// Writes nothing to the store, so a reward that is due stays due for the next opening.
void DailyRewardDialogueHandler::CloseButtonPressed() {
    Object::Destroy(gameObject());
}

}  // namespace gw
