#pragma once

#include <string>

namespace gw {

/// The advertisement shell's entry points, called at fixed moments of the game flow. The callers
/// rely on nothing they do or return.
class AdInitializer {
public:
    // These do nothing yet: the advertisement shell fills them in.
    static void ShowBannerView();
    static void HideBannerView();
    static void ShowSelectionScreenEntredAd();
    static void ShowGamePlayStartAdd();
    static void ShowMainMenuExitDialogueAdd();
    static void ShowGameplayExitDialogueAdd();
    static void ShowBackToMainMenuScreenAdd();
    static void ShowGamePausedAdd();
    static void ShowGameCompleteScreenAdd();
    static void ShowGameFaillScreenAdd();
    static void ShowStartButtonPressAdd();
    static void ShowGameStartedAdd();

    /// Set once the shell has loaded its settings and initialised the networks.
    static inline bool initialized = false;
    /// The privacy-policy page, from the shell's online settings ("" until they are loaded).
    static inline std::string PrivacyDialogueURL;
};

}  // namespace gw
