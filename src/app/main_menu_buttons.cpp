/*
 * Connects the main menu's buttons to scene loads, advertisements and outside links, and decides
 * on each visit whether to ask for a rating. The link buttons pass their address to OpenLink,
 * which ends with one on-screen message whichever way it goes. Start copies the brand that the
 * social buttons read later, and keeps its visit count in BRIXApplication, so the count carries
 * over from one menu to the next.
 */
#include "app/main_menu_buttons.h"

#include <string>

#include "app/back_key_panel.h"
#include "app/brix_application.h"
#include "app/screen_message.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/net/open_url.h"
#include "platform/store/settings_store.h"
#include "shell/ad_initializer.h"
#include "shell/brix_settings.h"
#include "shell/interruption_rules.h"

namespace gw {

void MainMenuButtons::OpenLink(std::string_view address) {
    // A refused address still goes to OpenUrl, only for its log entry; an empty one gets just the
    // message.
    if (address.empty() || !IsOpenableUrl(address)) {
        if (!address.empty()) OpenUrl(address);  // logs why it is refused
        ScreenMessage::Show(kLinkUnavailable);
        return;
    }
    if (OpenUrl(address)) {
        ScreenMessage::Show(kLinkOpening);
    } else {
        ScreenMessage::Show(kLinkNoOpener);
    }
}

void MainMenuButtons::Start() {
    if (!RateusDialogue) RateusDialogue = GameObject::Find("RateUsDialogue");
    // The shell selects the identity asset's brand when it starts (and may update it from the
    // brand file), so that is the brand the links use.
    Brand = BRIXSettings::Instance().Brand;
    CloseRateUs();
    // The back-key callback outlives this call, so it holds a Ref and tests it before use.
    Ref<MainMenuButtons> self(this);
    BackKeyPanel::Attach(RateusDialogue.Get(), [self] {
        if (self) self->CloseRateUs();
    });

    // c counts the earlier visits: 0 on the first, which does not ask; then 1, 3, 6 and 9 qualify,
    // while 2, 4 and 5 do not.
    const int c = BRIXApplication::MainMenuDisplayCount;
    // Never before the player has finished a few levels: a newcomer has nothing to rate yet.
    if (c > 0 && (c == 1 || c % 3 == 0) && RateusDialogue && InterruptionRules::MayAskForRating())
        RateusDialogue->SetActive(true);
    // The count rises even when the rules refused the dialogue, so a missed turn waits for the
    // next qualifying visit: refused at 3, it can show at 6 at the earliest.
    BRIXApplication::MainMenuDisplayCount = c + 1;
}

void MainMenuButtons::StartButtonPressed() {
    BRIXApplication::LoadLevel("LevelSelection");
    AdInitializer::ShowStartButtonPressAdd();
}

void MainMenuButtons::StoreButtonPressed() {
    Prefs::SetString("StoreBackScene", "MainMenu");
    BRIXApplication::LoadLevel("Store");
}

void MainMenuButtons::ProductsPurchaseButtonPressed() {
    Prefs::SetString("ProductBackScene", "MainMenu");
    BRIXApplication::LoadLevel("ProductPurchase");
}

void MainMenuButtons::CloseRateUs() {
    if (RateusDialogue) RateusDialogue->SetActive(false);
}

void MainMenuButtons::ShowGameCompleteAd() {
    AdInitializer::ShowGameCompleteScreenAdd();
}

std::string MainMenuButtons::StorePageOf(std::string_view package) {
    return "market://details?id=" + std::string(package);
}

void MainMenuButtons::RateUsButtonClick() {
    OpenLink(StorePageOf(BRIXSettings::Instance().ANDROID_PACKAGE));
}

void MainMenuButtons::MoreAppsButtonClick() {
    OpenLink(kDeveloperPage);
}

void MainMenuButtons::PrivacyPolicyButtonPress() {
    Log::Info("Opening URL " + AdInitializer::PrivacyDialogueURL);
    OpenLink(AdInitializer::PrivacyDialogueURL);
}

void MainMenuButtons::FBButtonClick() {
    OpenLink(Brand.FB_URL);
}

void MainMenuButtons::TwitterButtonClick() {
    OpenLink(Brand.Twitter_URL);
}

void MainMenuButtons::GPlusButtonClick() {
    OpenLink(Brand.GPlus_URL);
}

}  // namespace gw
