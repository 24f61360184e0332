/*
 * Asks for the game's opening advertisement once the shell is ready, and drives a panel for trying
 * out advertisements and the rating prompt by hand. The panel rebuilds its log and status texts in
 * each Update from the current state, so its buttons need not refresh them. IgnoreDelay ties the
 * panel together: ToggleDelay flips it, ShowEvent obeys it and the status text reports it.
 */
#include "shell/shell_screens.h"

#include <string>

#include "platform/net/downloader.h"
#include "platform/packages/ads/ad_network.h"
#include "platform/ui/text.h"
#include "shell/ad_initializer.h"
#include "shell/advertisement_handler.h"
#include "shell/brix_settings.h"
#include "shell/interruption_rules.h"
#include "shell/rating_system.h"

namespace gw {

void GameStartAdvertisement::Start() {
    if (Done) return;
    Done = true;
    // The shell may still be waiting for its online settings, so a routine asks for the
    // advertisement later instead of Start asking now.
    StartRoutine(WaitForShell());
}

Routine GameStartAdvertisement::WaitForShell() {
    WaitUntil ready{[] { return AdInitializer::initialized; }};  // named: see AdInitializer
    co_await ready;
    AdInitializer::ShowGameStartedAdd();
}

void AdsTestPanel::Update() {
    if (LogText) {
        std::string text;
        for (const std::string& line : AdInitializer::Decisions()) text += line + "\n";
        LogText->text = text.empty() ? "Nothing decided yet." : text;
    }
    if (StatusText) {
        const std::string& server = BRIXSettings::Instance().SettingsServerURL;
        // AdsDisabled is tested first, so a shell that is ready but has advertisements off reports
        // them as off.
        std::string status = AdInitializer::AdsDisabled   ? "Advertisements are off (--no-ads)"
                             : AdInitializer::initialized ? "Shell ready"
                                                          : "Shell waiting for its online settings";
        status += " | events: " + std::to_string(AdvertisementHandler::Exists()
                                                     ? AdvertisementHandler::Instance().AdEvents.size()
                                                     : 0);
        status += " | server: " + (server.empty() ? std::string("none") : Downloader::DisplayAddress(server));
        // The delay is cut to whole seconds for display: 12.9 shows as 12.
        status += IgnoreDelay
                      ? " | delay and first-session rules ignored here"
                      : " | delay " + std::to_string(static_cast<int>(AdInitializer::AD_SHOW_DELAY)) + " s";
        StatusText->text = status;
    }
}

void AdsTestPanel::ShowEvent(int event) {
    using Show = void (*)();
    // The empty first slot makes events count from 1: event 5 calls ShowGamePausedAdd. The table
    // has 11 slots, so 0 and 11 are both turned away by the range check, and the null slot is
    // never called.
    static constexpr Show shows[] = {nullptr,
                                     &AdInitializer::ShowGameStartedAdd,
                                     &AdInitializer::ShowStartButtonPressAdd,
                                     &AdInitializer::ShowSelectionScreenEntredAd,
                                     &AdInitializer::ShowGamePlayStartAdd,
                                     &AdInitializer::ShowGamePausedAdd,
                                     &AdInitializer::ShowGameCompleteScreenAdd,
                                     &AdInitializer::ShowGameFaillScreenAdd,
                                     &AdInitializer::ShowBackToMainMenuScreenAdd,
                                     &AdInitializer::ShowMainMenuExitDialogueAdd,
                                     &AdInitializer::ShowGameplayExitDialogueAdd};
    if (event < 1 || event >= static_cast<int>(std::size(shows))) return;
    if (!IgnoreDelay) {
        shows[event]();
        return;
    }
    // The delay is shared by the whole shell, so it is saved here and put back after the call. The
    // overrides last just for the call itself; work it leaves for later runs under the normal
    // rules.
    const float delay = AdInitializer::AD_SHOW_DELAY;
    AdInitializer::AD_SHOW_DELAY = -1.0f;  // any time since the last advert passes
    InterruptionRules::Bypass = true;      // and the first session's rules are not asked
    shows[event]();
    InterruptionRules::Bypass = false;
    AdInitializer::AD_SHOW_DELAY = delay;
}

void AdsTestPanel::ShowBanner() {
    AdInitializer::ShowBannerView();
}

void AdsTestPanel::HideBanner() {
    AdInitializer::HideBannerView();
}

void AdsTestPanel::ShowRatingPrompt() {
    if (RatingSystem* rating = RatingSystem::Instance.Get()) {
        // Goes straight to the prompt without touching event counts or reading
        // RatingSystemDisabled. ShowRatingDialogue can still refuse or wait, and the EventBaseds
        // type makes the dialogue's buttons change both reminders.
        rating->ShowRatingDialogue(RatingDialogueType::EventBaseds);
    } else {
        AdInitializer::Decide("No rating system is running");
    }
}

void AdsTestPanel::ToggleDelay() {
    // Flips the panel's own flag and leaves AD_SHOW_DELAY as it is; ShowEvent changes that for the
    // length of one call.
    IgnoreDelay = !IgnoreDelay;
    AdInitializer::Decide(IgnoreDelay ? "The delay between adverts is ignored here"
                                      : "The delay between adverts applies");
}

}  // namespace gw
