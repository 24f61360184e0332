#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace gw {

class GameObject;

/// The daily-reward check of the main menu: once per run of the app it decides whether a reward
/// is due (more than HoursToCheckBeforeNextReward hours since the last claim, or never claimed)
/// and opens the daily-reward dialogue when one is, or when the settings always show it.
class DailyRewardsHandler : public Behaviour {
public:
    Ref<GameObject> DailyRewardDialogueTemplate;  ///< copied to open the dialogue
    Ref<GameObject> DailyRewardDialogueInstance;  ///< the open dialogue
    int NextDailyRewardToShowIndex = -1;          ///< the stored next index, after the check
    float HoursToCheckBeforeNextReward = 0.0f;    ///< the waiting period, from the settings

    /// True once the check ran in this run of the app; later main-menu visits skip it.
    static inline bool DailyRewardCheck = false;

    void Start() override;
    void OnDestroy() override;
    /// Opens the dialogue: a copy of the template beside it, kept in DailyRewardDialogueInstance.
    void ShowDailyRewardScreen();

private:
    /// Opens the dialogue once nothing else covers the screen and the shell has shown its
    /// dialogues (the privacy dialogue comes first on a fresh install).
    Routine ShowInTurn();
    static constexpr float kShellDialogueWait = 3.0f;  ///< real seconds at most
};

}  // namespace gw
