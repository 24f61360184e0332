#pragma once

#include <vector>

#include "app/daily_reward.h"
#include "app/product_info.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Text;

/// The daily-reward dialogue: a strip of one cell per day of the cycle, the claim button while a
/// reward is due, otherwise a countdown to the next one that turns into the claim button by itself.
class DailyRewardDialogueHandler : public Behaviour {
public:
    std::vector<ProductInfo> Products;          ///< the catalogue, read at start
    std::vector<DailyReward> Rewards;           ///< the cycle, in day order
    int CurrentDailyRewardToShowIndex = -100;   ///< the reward claimable now, -1 for none
    float SecondsSinceLastLaunch = 0.0f;        ///< seconds from the last claim to the opening
    float HoursToCheckBeforeNextReward = 0.0f;  ///< the waiting period, from the settings
    float SecondsElapsed = 0.0f;                ///< seconds since the last claim, counted on
    Ref<Text> TimeDisplay;                      ///< the countdown, "hh:mm:ss"
    Ref<GameObject> Claim;                      ///< the claim button
    Ref<GameObject> NoClaim;                    ///< the waiting panel
    Ref<GameObject> ClaimObjectGlow;            ///< the highlight of the claimable cell
    Ref<GameObject> RewardCellTemplate;
    Ref<GameObject> RewardCellsParent;  ///< the horizontal strip of cells

    void Start() override;
    /// The countdown runs after every frame's updates.
    void LateUpdate() override;

    /// Shows the claimed marks, today's cell, and either the claim button or the countdown, and
    /// scrolls the strip so the first unclaimed day sits in the middle of the view.
    void RefreshClaim();
    /// Counts down while nothing is due; when the period is over the claim becomes available.
    void UpdateTime();
    /// The claim button: stores the claim time, moves the cycle on (wrapping), gives the reward
    /// and closes the dialogue.
    void ClaimDailyReward();
    /// The close button.
    void CloseButtonPressed();

    /// The countdown text of a remaining time: whole hours (a day or more counts as its hours),
    /// minutes and seconds, each at least two digits.
    static std::string FormatCountdown(double remainingSeconds);

private:
    void CentreStrip(int lastClaimed);

    double m_secondsElapsed = 0.0;  ///< SecondsElapsed at double precision (a float drifts by
                                    ///< minutes when 1/60 s is added to a day's worth of seconds)
};

}  // namespace gw
