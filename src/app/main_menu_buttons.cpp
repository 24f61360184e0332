#include "app/main_menu_buttons.h"

#include <string>

#include "app/brix_application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/net/open_url.h"
#include "platform/store/settings_store.h"
#include "shell/ad_initializer.h"
#include "shell/brix_settings.h"

namespace gw {

void MainMenuButtons::Start() {
    if (!RateusDialogue) RateusDialogue = GameObject::Find("RateUsDialogue");
    // The shell selects the identity asset's brand when it starts (and may update it from the
    // brand file), so that is the brand the links use.
    Brand = BRIXSettings::Instance().Brand;
    CloseRateUs();

    const int c = BRIXApplication::MainMenuDisplayCount;
    if (c > 0 && (c == 1 || c % 3 == 0) && RateusDialogue) RateusDialogue->SetActive(true);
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
    OpenUrl(StorePageOf(BRIXSettings::Instance().ANDROID_PACKAGE));
}

void MainMenuButtons::MoreAppsButtonClick() {
    OpenUrl(kDeveloperPage);
}

void MainMenuButtons::PrivacyPolicyButtonPress() {
    Log::Info("Opening URL " + AdInitializer::PrivacyDialogueURL);
    OpenUrl(AdInitializer::PrivacyDialogueURL);
}

void MainMenuButtons::FBButtonClick() {
    OpenUrl(Brand.FB_URL);
}

void MainMenuButtons::TwitterButtonClick() {
    OpenUrl(Brand.Twitter_URL);
}

void MainMenuButtons::GPlusButtonClick() {
    OpenUrl(Brand.GPlus_URL);
}

}  // namespace gw
