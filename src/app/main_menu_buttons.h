#pragma once

#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "shell/application_brand.h"

namespace gw {

class GameObject;

/// The main menu's buttons: start, store and product shop, the rate-us dialogue and the link
/// buttons (store page, developer page, privacy policy, social pages). The rate-us dialogue shows
/// on the 2nd, 4th, 7th, 10th... main-menu visit of a run.
class MainMenuButtons : public Behaviour {
public:
    Ref<GameObject> RateusDialogue;  ///< found by the name "RateUsDialogue" when left empty
    ApplicationBrand Brand;          ///< the shell's selected brand, copied when the menu starts

    void Start() override;

    /// The mode and level selection, through the loading scene.
    void StartButtonPressed();
    /// The store, which returns to the main menu.
    void StoreButtonPressed();
    /// The product shop, which returns to the main menu.
    void ProductsPurchaseButtonPressed();
    /// Hides the rate-us dialogue.
    void CloseRateUs();
    void ShowGameCompleteAd();
    /// The game's own page in the app store, addressed by the package name.
    void RateUsButtonClick();
    /// The maker's developer page in the app store.
    void MoreAppsButtonClick();
    /// The privacy-policy page the advertisement shell loaded with its online settings.
    void PrivacyPolicyButtonPress();
    void FBButtonClick();
    void TwitterButtonClick();
    void GPlusButtonClick();

    /// The store page of a package: the store's address followed by the package name.
    static std::string StorePageOf(std::string_view package);
    /// The fixed developer page the more-apps button opens.
    static constexpr std::string_view kDeveloperPage = "market://dev?id=groundwork-works";

    /// Opens a link button's address and tells the player what happened on screen: opening, no
    /// address to open (empty or refused), or no program on this computer to open it with.
    static void OpenLink(std::string_view address);
    static constexpr std::string_view kLinkOpening = "Opening the page in your browser";
    static constexpr std::string_view kLinkUnavailable = "This link is not available";
    static constexpr std::string_view kLinkNoOpener =
        "The page cannot be opened: no program to open links was found";
};

}  // namespace gw
