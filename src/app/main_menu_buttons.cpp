#include "app/main_menu_buttons.h"

#include "app/brix_application.h"
#include "platform/store/settings_store.h"
#include "shell/ad_initializer.h"

namespace gw {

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

}  // namespace gw
