#include "shell/interruption_rules.h"

#include "platform/core/saturating.h"
#include "platform/store/settings_store.h"

namespace gw {

namespace {

constexpr const char* kLaunchKey = "AppLaunchCount";
constexpr const char* kFinishedKey = "CompletedLevelsCount";

/// A finish of this run that no full-screen advertisement has followed yet.
bool s_unusedFinish = false;

}  // namespace

void InterruptionRules::Launched() {
    Prefs::SetInt(kLaunchKey, SaturatingAdd(Prefs::GetInt(kLaunchKey), 1));
}

void InterruptionRules::LevelFinished() {
    Prefs::SetInt(kFinishedKey, SaturatingAdd(Prefs::GetInt(kFinishedKey), 1));
    s_unusedFinish = true;
}

bool InterruptionRules::FirstSession() {
    // 0: the shell has not started in this run (a scene loaded on its own counts as the first).
    return Prefs::GetInt(kLaunchKey) <= 1;
}

int InterruptionRules::FinishedLevels() {
    return Prefs::GetInt(kFinishedKey);
}

bool InterruptionRules::MayShowFullScreen(AdvertisementEventType event, std::string& why) {
    if (Bypass || !FirstSession()) return true;
    if (event != AdvertisementEventType::GameComplete) {
        why = "held back (first session: only a finished level shows one)";
        return false;
    }
    if (!s_unusedFinish) {
        why = "held back (first session: one per finished level)";
        return false;
    }
    return true;
}

void InterruptionRules::FullScreenShown() {
    s_unusedFinish = false;
}

bool InterruptionRules::MayAskForRating() {
    return Bypass || FinishedLevels() >= kRatingAfterFinishes;
}

void InterruptionRules::ResetRun() {
    s_unusedFinish = false;
    Bypass = false;
}

}  // namespace gw
