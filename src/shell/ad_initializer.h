#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "shell/advertisement_types.h"
#include "shell/application_brand.h"

namespace gw {

class GameObject;
class Download;

/// The advertisement shell: one persistent component, with run-wide state kept in statics. When
/// it starts it reads the local advertisement settings, fetches the online ones, initialises the
/// networks and evaluates the update, privacy and information dialogues.
///
/// The game's screens call the static Show*Add operations at fixed moments; they rely on nothing
/// these do. Without a started shell (or with no network ready) they show nothing and only count
/// the rating events.
class AdInitializer : public Behaviour {
public:
    // --- run-wide state ---
    static inline bool ShouldShowUpdateDialogue = false;
    static inline bool ShouldShowPrivacyDialogue = false;
    static inline bool ShouldShowInformationDialogue = false;
    static inline bool WillShowInformationDialogue = false;
    static inline bool WillShowPrivacyDialogue = false;
    static inline bool WillShowUpdateDialogueOnMainMenu = false;
    static inline std::string InformationDialogueText;
    static inline std::string InformationDialogueHeading;
    static inline float InformationDialogueVersion = 0.0f;
    static inline float UpdateDialogueVersion = 0.0f;
    static inline std::string UpdateDialogueText;
    static inline std::string PrivacyDialogueText;
    /// The privacy-policy page, from the shell's settings ("" until they are loaded).
    static inline std::string PrivacyDialogueURL;
    static inline int UpdateDialogueSkipCount = 0;
    static inline bool DailyRewardCheck = false;
    static inline int TotalFailuresToTest = 10;
    static inline int CurrentFailureIndex = 0;
    /// Seconds between two full-screen advertisements; 0 until the online step has ended.
    static inline float AD_SHOW_DELAY = 0.0f;
    /// Real seconds since start when the last full-screen advertisement was shown (-1: none yet).
    static inline float LastTime = -1.0f;
    /// Set once the shell has loaded its settings and initialised the networks.
    static inline bool initialized = false;
    static inline Ref<AdInitializer> intance;
    static inline std::vector<IconAd> Icons;
    static inline float DelayPerIconAd = 5.0f;  ///< seconds each icon advertisement stays
    static inline ApplicationBrand SelectedBrand;
    /// Set by --no-ads: no advertisement, banner, icon, rewarded video, rating prompt or shell
    /// dialogue appears (the events are still counted and logged), for runs that are not about ads.
    static inline bool AdsDisabled = false;
    /// The icon advertisement on screen now (one at a time), null when none.
    static inline Ref<GameObject> IconAdInstance;

    // --- scene fields ---
    Ref<GameObject> IconAdGO;  ///< the icon-advertisement template

    void Start() override;

    // --- the game's calls ---
    static void ShowBannerView();
    static void HideBannerView();
    static void ShowGameStartedAdd();
    static void ShowStartButtonPressAdd();
    static void ShowSelectionScreenEntredAd();
    static void ShowGamePlayStartAdd();
    static void ShowGamePausedAdd();
    static void ShowGameCompleteScreenAdd();
    static void ShowGameFaillScreenAdd();
    static void ShowBackToMainMenuScreenAdd();
    static void ShowMainMenuExitDialogueAdd();
    static void ShowGameplayExitDialogueAdd();

    static void RateUsButtonPress();
    static void PrivacyPolicyButtonPress();
    static void FBButtonClick();
    static void TwitterButtonClick();
    static void GPlusButtonClick();
    static void MoreAppsButtonPress();

    // --- the decisions ---
    /// Chooses the full-screen advertisement for an event by the settings (skip counter, random
    /// range) and shows it; returns the type chosen (NONE when nothing was chosen).
    static AdvertisementType ShowAdWithEventType(AdvertisementEventType event);
    /// Shows a full-screen advertisement of that type, if the delay since the last one allows,
    /// falling back along the failure stack when the network has none ready. True when shown.
    static bool ShowAdWithAdEvent(AdvertisementType type);
    /// Creates a copy of the icon template when the event's list names the icon advertisement.
    static void ShowIconAdWithEventType(AdvertisementEventType event);
    /// Sets the Will* switches from the settings and the stored counters (after the online step).
    static void EvaluateDialogues();
    /// The privacy part of EvaluateDialogues: also run on the local settings at start, so that
    /// the privacy dialogue is the first screen of a fresh install however slow the server is.
    static void EvaluatePrivacyDialogue();
    /// True while the shell has decided on a dialogue it has not shown yet. The daily reward
    /// waits for it, so the screens come one at a time.
    static bool DialoguesPending();
    /// True while the online step may still bring dialogues, for the first kDialogueWaitSeconds
    /// of the run at most; the first visit's tutorial waits for it.
    static bool Settling();
    static constexpr float kDialogueWaitSeconds = 2.5f;

    /// Forgets every run-wide value (a new run, in tests).
    static void ResetRunState();

    /// What the shell decided lately, oldest first (kDecisionLines at most): one line per event,
    /// banner change and rewarded video, as the advertisement test screen shows them.
    static const std::deque<std::string>& Decisions();
    /// Records one decision (and logs it).
    static void Decide(std::string line);
    static constexpr std::size_t kDecisionLines = 12;
    /// Makes the panel the advertisement network `slot` is showing one the back key closes (as its
    /// close or skip button does) before the screen's own back key acts, and a ScreenCover: the
    /// game is paused and takes no game input while it is up.
    static void LetBackKeyClose(int slot);

    /// Real seconds the complete screen is seen before a finished level's advertisement comes.
    static constexpr float kCompleteAdDelay = 1.5f;

private:
    Routine LoadOnlineSettings();
    /// A finished level's advertisement: after kCompleteAdDelay and once nothing else covers the
    /// screen (the rating prompt the finish may have brought is answered first).
    Routine ShowCompleteAdInTurn();
    /// Initialises every network with the identifiers known now (local ones at start, the
    /// online ones once they are in).
    static void InitializeNetworks();
    /// The settings server's address for one file ("" when the setting is no http(s) address).
    static std::string ServerAddress(std::string_view fileName);
    static bool ApplyBrandFile(std::string_view document);
    static void CountRatingEvent(std::string_view name);
};

}  // namespace gw
