#include "shell/ad_initializer.h"

namespace gw {

void AdInitializer::ShowBannerView() {}
void AdInitializer::HideBannerView() {}
void AdInitializer::ShowSelectionScreenEntredAd() {}
void AdInitializer::ShowGamePlayStartAdd() {}
void AdInitializer::ShowMainMenuExitDialogueAdd() {}
void AdInitializer::ShowGameplayExitDialogueAdd() {}
void AdInitializer::ShowBackToMainMenuScreenAdd() {}
void AdInitializer::ShowGamePausedAdd() {}
void AdInitializer::ShowGameCompleteScreenAdd() {}
void AdInitializer::ShowGameFaillScreenAdd() {}
void AdInitializer::ShowStartButtonPressAdd() {}
void AdInitializer::ShowGameStartedAdd() {}

}  // namespace gw
