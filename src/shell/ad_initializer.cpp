/*
 * Runs the advertisement shell: one object that survives scene changes, starts the ad networks
 * from local settings, refreshes those settings online and decides what each game event shows. An
 * event goes through the off switch, the interruption rules, a skip counter and a weighted draw;
 * the drawn network is then tried, with others as fallbacks. Icon advertisements take a separate
 * path that involves no draw. Flags for the privacy, update and information dialogues are worked
 * out here as well, and Prefs remembers across launches which were scheduled. Start has to run
 * first, because it sets the shared instance that several of the other methods test.
 */
#include "shell/ad_initializer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>

#include "app/back_key_panel.h"
#include "app/brix_gameplay_settings.h"
#include "app/rating_events.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/saturating.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/net/downloader.h"
#include "platform/net/open_url.h"
#include "platform/packages/ads/ad_network.h"
#include "platform/packages/analytics.h"
#include "platform/store/settings_store.h"
#include "shell/advertisement_handler.h"
#include "shell/brix_settings.h"
#include "shell/interruption_rules.h"
#include "shell/screen_cover.h"
#include "shell/xml_search.h"

namespace gw {

namespace {

/// A random draw that lands on the icon advertisement starts the choice again; a list that could
/// only ever land there would never end, so the choice gives up after this many draws.
constexpr int kMaxDraws = 64;

/// Waits for a download, moving the downloader on each frame. Keep the awaiter in a named
/// variable: g++ 12 may destroy a temporary awaiter that holds a lambda twice.
WaitUntil Finished(const std::shared_ptr<Download>& download) {
    // The lambda holds its own shared_ptr, so the download outlives the caller's copy for as long
    // as the awaiter exists. Being done says nothing about success; callers test ok() afterwards.
    return WaitUntil{[download] {
        Downloader::Shared().Poll();
        return download->isDone();
    }};
}

/// A float as its shortest text ("1.5", "2").
std::string FloatText(float value) {
    // to_chars writes no terminating zero, hence the string built from two pointers. It also
    // ignores the locale, which matters because EvaluateDialogues puts this text into a Prefs key:
    // 1.5 must not become "1,5" on another device.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The entry's share is not looked at, so an icon entry with a percentage of 0 still counts and can
// still be shown by ShowIconAdWithEventType.
bool HasIconEntry(const AdvertisementEvent& event) {
    return std::any_of(event.Advertisements.begin(), event.Advertisements.end(),
                       [](const AdvertisementInfo& info) { return info.Type == AdvertisementType::IconAd; });
}

/// True when some draw can land on an entry that is not the icon advertisement.
std::deque<std::string>& DecisionLines() {
    // Built on first use and shared by Decide, Decisions and ResetRunState.
    static std::deque<std::string> lines;
    return lines;
}

// One entry of another type with a share above 0 is enough. When this is false no draw can lead to
// a full-screen advertisement, so ShowAdWithEventType skips the interruption rules and ends
// without one.
bool CanLandOffIcon(const AdvertisementEvent& event) {
    return std::any_of(event.Advertisements.begin(), event.Advertisements.end(),
                       [](const AdvertisementInfo& info) {
                           return info.Type != AdvertisementType::IconAd && info.Percentage > 0;
                       });
}

}  // namespace

// Puts the shared state back to its values at launch, so that one run does not leak into the next.
// Only references are dropped: the shell object and the icon copy are not destroyed here. The skip
// counters and dialogue marks that this file keeps in Prefs are not written either.
void AdInitializer::ResetRunState() {
    ShouldShowUpdateDialogue = ShouldShowPrivacyDialogue = ShouldShowInformationDialogue = false;
    WillShowInformationDialogue = WillShowPrivacyDialogue = WillShowUpdateDialogueOnMainMenu = false;
    InformationDialogueText.clear();
    InformationDialogueHeading.clear();
    InformationDialogueVersion = UpdateDialogueVersion = 0.0f;
    UpdateDialogueText.clear();
    PrivacyDialogueText.clear();
    PrivacyDialogueURL.clear();
    UpdateDialogueSkipCount = 0;
    DailyRewardCheck = false;
    TotalFailuresToTest = 10;
    CurrentFailureIndex = 0;
    AD_SHOW_DELAY = 0.0f;
    // Negative means that no full-screen attempt has been made yet; ShowAdWithAdEvent then
    // measures from the start of the program.
    LastTime = -1.0f;
    initialized = false;
    intance = nullptr;
    Icons.clear();
    DelayPerIconAd = 5.0f;
    SelectedBrand = ApplicationBrand{};
    AdsDisabled = false;
    IconAdInstance = nullptr;
    DecisionLines().clear();
    ScreenCover::Reset();
    InterruptionRules::ResetRun();
    AdvertisementHandler::Reset();
}

// The result refers to the live list, oldest line first, so it changes with the next Decide.
const std::deque<std::string>& AdInitializer::Decisions() {
    return DecisionLines();
}

// Meant for a network that has just put its panel up. The callback keeps the slot number instead
// of the pointer and looks the network up again when the back key is pressed, so a network removed
// in between is simply passed over.
void AdInitializer::LetBackKeyClose(int slot) {
    AdNetwork* network = AdNetworks::Get(slot);
    if (!network) return;
    BackKeyPanel::Attach(network->ShownPanel(), [slot] {
        if (AdNetwork* shown = AdNetworks::Get(slot)) shown->CloseShown();
    });
    ScreenCover::Attach(network->ShownPanel());
}

// The line is logged before it is moved into the list, since the move leaves it without usable
// content. The oldest lines are dropped beyond kDecisionLines.
void AdInitializer::Decide(std::string line) {
    Log::Info("Advertisements: " + line);
    std::deque<std::string>& lines = DecisionLines();
    lines.push_back(std::move(line));
    while (lines.size() > kDecisionLines) lines.pop_front();
}

void AdInitializer::Start() {
    if (intance && intance.Get() != this) {
        // The start scene loaded again: the first shell of the run stays the only one.
        Object::Destroy(gameObject());
        return;
    }
    // A second Start on the same object ends here and keeps the routine from being started twice.
    if (initialized || intance) return;
    intance = this;
    InterruptionRules::Launched();
    transform()->SetParent(nullptr, true);  // only a root object can be kept across scenes
    Object::DontDestroyOnLoad(gameObject());
    // A working copy; ApplyBrandFile replaces it together with the one in BRIXSettings.
    SelectedBrand = BRIXSettings::Instance().Brand;

    const BRIXGameplaySettings& gameplay = BRIXGameplaySettings::Instance();
    Application::vSyncCount = static_cast<int>(gameplay.vSync);
    Application::targetFrameRate = gameplay.TargetFrameRate;
    Prefs::SetInt("TotalLevels", gameplay.TotalLevels);

    // The result is not needed. The call is made so that the handler is there: both event methods
    // return early while Exists() is false.
    AdvertisementHandler::Instance();
    // The local settings work at once; the online step only refreshes them. The privacy dialogue
    // of the local settings is the first screen of a fresh install, whatever the network does.
    InitializeNetworks();
    EvaluatePrivacyDialogue();
    StartRoutine(LoadOnlineSettings());
}

// Adds the slash only where it is missing, so the bases "ads" and "ads/" both give
// "ads/Default_X.xml". Only the file name is escaped. With an empty base the bare name comes back,
// which is why LoadOnlineSettings asks for nothing in that case.
std::string AdInitializer::ServerAddress(std::string_view fileName) {
    std::string base = BRIXSettings::Instance().SettingsServerURL;
    if (!base.empty() && base.back() != '/') base += '/';
    return base + Downloader::EscapeSegment(fileName);
}

// Tries the settings files in order until one is accepted, then the brand file, and then finishes
// the start-up. The last part runs whatever failed before it, so initialized becomes true offline
// too and Settling() can end.
Routine AdInitializer::LoadOnlineSettings() {
    AdvertisementHandler& handler = AdvertisementHandler::Instance();
    const std::string fileName = AdvertisementHandler::SettingsFileName();
    // The specific file comes first and the brand's default second. The vector lives in the
    // coroutine's frame, so the name used in the loop stays valid across co_await.
    const std::vector<std::string> candidates = {fileName, "Default_" + SelectedBrand.BrandName + ".xml"};
    bool applied = false;
    // No server configured: nothing is asked, and the download counts as failed.
    const bool noServer = BRIXSettings::Instance().SettingsServerURL.empty();
    if (noServer) Log::Info("No advertisement settings server is configured; the local settings stay");
    for (const std::string& name : candidates) {
        // "Default_.xml" is what an empty brand name produces, so there is no such file to ask
        // for.
        if (noServer || name.empty() || name == "Default_.xml") continue;
        std::shared_ptr<Download> download =
            Downloader::Shared().Get(ServerAddress(name), AdvertisementSettings::kMaxDocumentBytes);
        WaitUntil finished = Finished(download);  // named: see Finished()
        co_await finished;
        // A document that arrives but is refused counts like a failed download, and the next
        // candidate is tried. Saving comes after acceptance, so a refused document does not
        // replace the stored one.
        if (download->ok() && handler.ApplyDocument(download->text(), download->displayAddress(), /*fromServer=*/true)) {
            handler.SavePersistent(download->text());
            applied = true;
            break;
        }
    }
    if (!applied && !noServer) Log::Warning("Error Retrieving Server Ads File");

    bool brandRead = false;
    if (!noServer) {
        std::shared_ptr<Download> brands = Downloader::Shared().Get(ServerAddress("ApplicationBrands.xml"),
                                                                    AdvertisementSettings::kMaxDocumentBytes);
        WaitUntil brandsFinished = Finished(brands);
        co_await brandsFinished;
        brandRead = brands->ok() && ApplyBrandFile(brands->text());
    }
    if (!brandRead && !noServer) Log::Warning("Error Reading Brand File Online");

    // The networks are initialised a second time because the identifiers may have changed since
    // Start; a network's Initialize therefore has to cope with repeated calls.
    InitializeNetworks();
    // ResetRunState leaves the delay at 0, so until this line runs it holds back hardly any
    // advertisement.
    AD_SHOW_DELAY = BRIXSettings::Instance().AD_SHOW_DELAY;
    initialized = true;
    Log::Info("Advertisement shell initialised");
    EvaluateDialogues();
}

// All or nothing: the values are collected in a local brand and copied out only when each has
// passed. On any failure it returns false and the previous brand stays as it was.
bool AdInitializer::ApplyBrandFile(std::string_view document) {
    pugi::xml_document doc;
    if (!doc.load_buffer(document.data(), document.size(), pugi::parse_default & ~pugi::parse_doctype)) {
        Log::Warning("The brand file is not well-formed XML");
        return false;
    }
    // A document without a root element gives an empty name and is turned away here as well. The
    // name is cut to 64 characters to keep the log line short.
    if (std::string_view root = doc.document_element().name(); root != "Brands") {
        Log::Warning("The brand file is no brand list (its root element is <" +
                     std::string(root.substr(0, 64)) + ">, not <Brands>); brand kept");
        return false;
    }
    // The handler's brand name wins when it is set; otherwise the brand already selected is looked
    // up again.
    const std::string& wanted = AdvertisementHandler::Instance().ApplicationBrandNameSTR.empty()
                                    ? SelectedBrand.BrandName
                                    : AdvertisementHandler::Instance().ApplicationBrandNameSTR;
    for (const pugi::xml_node& brand : FindAllElements(doc, "Brand")) {
        // The first brand of that name decides. If one of its values is refused, a later brand
        // with the same name is not tried.
        if (wanted != brand.attribute("Name").value()) continue;
        ApplicationBrand found;
        found.BrandName = wanted;
        struct Entry {
            const char* element;
            std::string ApplicationBrand::*field;
            bool address;
        };
        // Each row pairs an element name with the member it fills; the flag marks the values that
        // must be openable addresses. NetworkAppID is an identifier, so only its length is
        // checked.
        const Entry entries[] = {{"MoreAppURL_Android", &ApplicationBrand::MoreAppURL_Android, true},
                                 {"MoreAppsURL_iOS", &ApplicationBrand::MoreAppsURL_iOS, true},
                                 {"FB_URL", &ApplicationBrand::FB_URL, true},
                                 {"Twitter_URL", &ApplicationBrand::Twitter_URL, true},
                                 {"GPlus_URL", &ApplicationBrand::GPlus_URL, true},
                                 {"NetworkAppID", &ApplicationBrand::NetworkAppID, false}};
        for (const Entry& e : entries) {
            // pugixml returns an empty string for a missing element or attribute. Empty values
            // pass the checks, so an address left out of the file ends up empty instead of keeping
            // its earlier value.
            std::string value = brand.child(e.element).attribute("Value").value();
            if (value.size() > AdvertisementSettings::kMaxTextLength ||
                (e.address && !value.empty() && !IsOpenableUrl(value))) {
                Log::Warning(std::string("The brand file's ") + e.element + " of " + wanted +
                             " is no address; brand kept");
                return false;
            }
            found.*(e.field) = std::move(value);
        }
        // Both copies are updated because they have different readers: the link buttons use the
        // one in BRIXSettings, LoadOnlineSettings uses SelectedBrand.
        SelectedBrand = found;
        BRIXSettings::Instance().Brand = found;
        return true;
    }
    Log::Warning("The brand file has no brand " + wanted);
    return false;
}

void AdInitializer::InitializeNetworks() {
    const BRIXSettings& ids = BRIXSettings::Instance();
    // Slots count from 1, and slot 3 collects the identifiers filed under "Network3". When a name
    // occurs twice the later value wins, and a network with no identifiers still gets Initialize
    // with an empty map.
    for (int slot = 1; slot <= AdNetworks::kSlots; ++slot) {
        AdNetwork* network = AdNetworks::Get(slot);
        if (!network) continue;
        const std::string name = "Network" + std::to_string(slot);
        std::map<std::string, std::string> identifiers;
        for (const AdNetworkIdentifier& id : ids.AdNetworkIds)
            if (id.Network == name) identifiers[id.Name] = id.Value;
        network->Initialize(identifiers);
    }
    Analytics::Initialize(ids.ANALYTICS_ANDROID_KEY);
}

// --- choosing and showing ---

AdvertisementType AdInitializer::ShowAdWithEventType(AdvertisementEventType eventType) {
    // ShowAdWithAdEvent counts its failures in this shared field and does not clear it, so each
    // event starts it from zero here.
    CurrentFailureIndex = 0;
    const std::string name = AdvertisementEventName(eventType);
    // Logged before any early return, so the analytics see the event even with advertisements off.
    Analytics::LogEvent(name);
    if (!AdvertisementHandler::Exists()) return AdvertisementType::NONE;
    if (AdsDisabled) {
        Decide(name + ": nothing (advertisements are off)");
        return AdvertisementType::NONE;
    }
    AdvertisementEvent* event = AdvertisementHandler::Instance().FindEvent(eventType);
    if (!event) {
        Decide(name + ": nothing (not in the settings)");
        return AdvertisementType::NONE;
    }

    std::string why;
    // Asked only when a full-screen advertisement could result. A refusal returns before the skip
    // counter is touched, so a blocked event does not use up a skip.
    if (CanLandOffIcon(*event) && !InterruptionRules::MayShowFullScreen(eventType, why)) {
        Decide(name + ": " + why);
        return AdvertisementType::NONE;
    }

    const std::string skipKey = name + "SkipCount";
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        // With a SkipCount of 2, the first two events store 1 and 2 and are skipped; the third
        // reaches 3, resets the counter to 0 and goes on to the draw. The counter is in Prefs, so
        // it carries over to the next launch.
        if (event->SkipCount > 0) {
            const int n = SaturatingAdd(Prefs::GetInt(skipKey), 1);
            if (n > event->SkipCount) {
                Prefs::SetInt(skipKey, 0);
            } else {
                Prefs::SetInt(skipKey, n);
                Decide(name + ": skipped (" + std::to_string(n) + " of " + std::to_string(event->SkipCount) +
                       ")");
                return AdvertisementType::NONE;
            }
        }
        const int r = Random::Range(0, event->MaximumPercentage);
        // Placed after the skip counter, so an event with only an icon entry still advances its
        // count.
        if (!CanLandOffIcon(*event)) {
            Decide(name + (HasIconEntry(*event) ? ": the icon advertisement only" : ": nothing (no share)"));
            return AdvertisementType::NONE;
        }
        const AdvertisementInfo* hit = nullptr;
        // The ranges are half-open: with 0 to 30 and 30 to 100, a draw of 30 belongs to the second
        // entry alone. Should ranges overlap, the last match is taken.
        for (const AdvertisementInfo& info : event->Advertisements)
            if (r >= info.RandomRangeStart && r < info.RandomRangeEnd) hit = &info;
        if (!hit) {
            Decide(name + ": nothing (the draw hit no entry)");
            return AdvertisementType::NONE;
        }
        if (hit->Type == AdvertisementType::IconAd) continue;
        const bool shown = ShowAdWithAdEvent(hit->Type);
        Decide(name + ": " + AdvertisementTypeName(hit->Type) + (shown ? " chosen" : " chosen, none shown"));
        // Returns the type that was drawn, even when nothing could be shown or a fallback network
        // stepped in; the decision lines tell these cases apart.
        return hit->Type;
    }
    Decide(name + ": nothing (every draw landed on the icon)");
    return AdvertisementType::NONE;
}

// Shows a full-screen advertisement of the given network or, failing that, of the next ones in
// FailureStack. The type's number is also its slot in AdNetworks. True means that one is on
// screen.
bool AdInitializer::ShowAdWithAdEvent(AdvertisementType type) {
    if (type == AdvertisementType::NONE || type == AdvertisementType::IconAd) return false;
    const float now = Time::realtimeSinceStartup;
    const float since = LastTime < 0.0f ? now : now - LastTime;
    // The comparison is strict. With a delay of 30 and the last attempt at 100 s, a call at 120 s
    // is refused with 10 s to wait, and one at exactly 130 s is refused too.
    if (!(since > AD_SHOW_DELAY)) {
        Decide("Cannot Show Ad This Time. Please Wait " + FloatText(AD_SHOW_DELAY - since) + " (s)");
        return false;
    }
    // Set before anything is tried, so an attempt that ends up showing nothing also starts the
    // delay again.
    LastTime = now;

    // One branch is a temporary, so the conditional makes a copy of the stack, and the reference
    // keeps it alive for the loop.
    const std::vector<AdvertisementType>& stack = AdvertisementHandler::Exists()
                                                      ? AdvertisementHandler::Instance().FailureStack
                                                      : std::vector<AdvertisementType>{};
    while (true) {
        AdNetwork* network = AdNetworks::Get(static_cast<int>(type));
        // Being ready is no guarantee: if ShowInterstitial returns false, the network is treated
        // like one that was not ready.
        if (network && network->IsInterstitialReady() && network->ShowInterstitial()) {
            LetBackKeyClose(static_cast<int>(type));
            InterruptionRules::FullScreenShown();
            Decide(AdvertisementTypeName(type) + " shows its full-screen advertisement");
            return true;
        }
        // Asks the network that failed for a new advertisement, so that it may have one by a later
        // event.
        if (network) network->RequestInterstitial();
        ++CurrentFailureIndex;
        // This limit is what ends the loop when no network delivers, since the walk below goes
        // round in circles. Starting from 0 with a limit of 10, ten tries are made.
        if (CurrentFailureIndex >= TotalFailuresToTest) {
            Decide("Reached Failure Limit, NO AD SHOWN");
            return false;
        }
        // Moves to the entry after the current one and wraps from the last to the first: in a
        // stack of A, B, C, a failure of C leads to A. A type outside the stack continues with
        // Network6.
        const auto at = std::find(stack.begin(), stack.end(), type);
        if (at == stack.end()) {
            type = AdvertisementType::Network6;
        } else {
            type = std::next(at) == stack.end() ? stack.front() : *std::next(at);
        }
    }
}

// Needs only an icon entry in the event and a template in the shell. The draw, the skip counter,
// the interruption rules and the show delay play no part.
void AdInitializer::ShowIconAdWithEventType(AdvertisementEventType eventType) {
    if (AdsDisabled || !AdvertisementHandler::Exists() || !intance || !intance->IconAdGO) return;
    AdvertisementEvent* event = AdvertisementHandler::Instance().FindEvent(eventType);
    if (!event || !HasIconEntry(*event)) return;
    const GameObject* icon = intance->IconAdGO.Get();
    // A template kept in the shell's own (persistent) object is copied into the scene on screen,
    // so the icon goes with that scene; one kept in a scene is copied beside itself.
    Transform* parent = icon->transform()->parent();
    if (icon->transform()->IsChildOf(intance->transform())) parent = nullptr;
    // The previous copy goes first, so icons do not pile up when events follow each other.
    if (IconAdInstance) Object::Destroy(IconAdInstance.Get());
    GameObject* copy = Object::Instantiate(icon, parent);
    copy->name = icon->name + "(Clone)";
    // The template may be kept inactive, so the copy is switched on explicitly.
    copy->SetActive(true);
    IconAdInstance = copy;
    Decide(AdvertisementEventName(eventType) + ": icon advertisement");
}

void AdInitializer::CountRatingEvent(std::string_view name) {
    RatingEvents::EventDidOccur(name);
}

void AdInitializer::ShowBannerView() {
    AdNetwork* network = AdNetworks::Get(1);
    if (AdsDisabled || !network || !network->IsInitialized()) return;
    // The line is written only when the banner was hidden before, so repeated calls do not fill
    // the decision list.
    if (!network->IsBannerShown()) Decide("Banner shown");
    network->ShowBanner();
}

void AdInitializer::HideBannerView() {
    for (int slot : {1, 2}) {
        AdNetwork* network = AdNetworks::Get(slot);
        if (!network) continue;
        if (network->IsBannerShown()) Decide("Banner hidden");
        network->HideBanner();
    }
}

// The two calls are independent: the icon can appear whether or not a full-screen advertisement
// was chosen. The other event methods below follow the same pattern.
void AdInitializer::ShowGameStartedAdd() {
    ShowAdWithEventType(AdvertisementEventType::GameStart);
    ShowIconAdWithEventType(AdvertisementEventType::GameStart);
}

void AdInitializer::ShowStartButtonPressAdd() {
    ShowAdWithEventType(AdvertisementEventType::PlayButtonPress);
    CountRatingEvent("StartButtonPress");
    ShowIconAdWithEventType(AdvertisementEventType::PlayButtonPress);
}

void AdInitializer::ShowSelectionScreenEntredAd() {
    ShowAdWithEventType(AdvertisementEventType::SelectionScene);
    ShowIconAdWithEventType(AdvertisementEventType::SelectionScene);
}

void AdInitializer::ShowGamePlayStartAdd() {
    CountRatingEvent("GameStart");
    ShowAdWithEventType(AdvertisementEventType::GameplayStart);
    ShowIconAdWithEventType(AdvertisementEventType::GameplayStart);
    Analytics::LogEvent("GamePlay Start " + std::to_string(Prefs::GetInt("SelectedLevel")));
}

void AdInitializer::ShowGamePausedAdd() {
    ShowAdWithEventType(AdvertisementEventType::GamePause);
    ShowIconAdWithEventType(AdvertisementEventType::GamePause);
}

void AdInitializer::ShowGameCompleteScreenAdd() {
    // Reported first, so that the rules already know of the finished level when the choice asks
    // MayShowFullScreen.
    InterruptionRules::LevelFinished();
    CountRatingEvent("GameComplete");
    // The advertisement test screen (Bypass) fires the event itself, at once.
    if (intance && !AdsDisabled && !InterruptionRules::Bypass) {
        // The routine runs on the shell, which is kept across scenes, so leaving the result screen
        // does not take its owner away.
        intance->StartRoutine(intance->ShowCompleteAdInTurn());
        return;
    }
    ShowAdWithEventType(AdvertisementEventType::GameComplete);
    ShowIconAdWithEventType(AdvertisementEventType::GameComplete);
}

Routine AdInitializer::ShowCompleteAdInTurn() {
    // Counts real time, so a paused or slowed game does not stretch the wait.
    WaitForSecondsRealtime seen{kCompleteAdDelay};
    co_await seen;
    WaitUntil turn{[] { return !ScreenCover::AnyShown(); }};  // named: see Finished()
    co_await turn;
    // The choice is made only now, so advertisements switched off during the wait are respected.
    ShowAdWithEventType(AdvertisementEventType::GameComplete);
    ShowIconAdWithEventType(AdvertisementEventType::GameComplete);
}

void AdInitializer::ShowGameFaillScreenAdd() {
    CountRatingEvent("GameFail");
    ShowAdWithEventType(AdvertisementEventType::GameFail);
    ShowIconAdWithEventType(AdvertisementEventType::GameFail);
}

void AdInitializer::ShowBackToMainMenuScreenAdd() {
    ShowAdWithEventType(AdvertisementEventType::GameplayHome);
    ShowIconAdWithEventType(AdvertisementEventType::GameplayHome);
}

void AdInitializer::ShowMainMenuExitDialogueAdd() {
    ShowAdWithEventType(AdvertisementEventType::MainMenuExitDialogue);
    CountRatingEvent("MainMenuExit");
    ShowIconAdWithEventType(AdvertisementEventType::MainMenuExitDialogue);
}

void AdInitializer::ShowGameplayExitDialogueAdd() {
    ShowAdWithEventType(AdvertisementEventType::GameplayExitDialogue);
    CountRatingEvent("GameplayExit");
    ShowIconAdWithEventType(AdvertisementEventType::GameplayExitDialogue);
}

// --- links ---

void AdInitializer::RateUsButtonPress() {
    OpenUrl("market://details?id=" + BRIXSettings::Instance().ANDROID_PACKAGE);
}
void AdInitializer::PrivacyPolicyButtonPress() {
    OpenUrl(PrivacyDialogueURL);
}
// This and the next three read the brand at the moment of the click, so they follow an address
// that the online brand file has replaced.
void AdInitializer::FBButtonClick() {
    OpenUrl(BRIXSettings::Instance().Brand.FB_URL);
}
void AdInitializer::TwitterButtonClick() {
    OpenUrl(BRIXSettings::Instance().Brand.Twitter_URL);
}
void AdInitializer::GPlusButtonClick() {
    OpenUrl(BRIXSettings::Instance().Brand.GPlus_URL);
}
void AdInitializer::MoreAppsButtonPress() {
    OpenUrl(BRIXSettings::Instance().Brand.MoreAppURL_Android);
}

// --- dialogues ---

void AdInitializer::EvaluatePrivacyDialogue() {
    if (AdsDisabled) return;
    // The mark is stored when the dialogue is scheduled, so it is scheduled once per stored Prefs.
    // The flag is only ever raised here: when EvaluateDialogues calls again after the online step,
    // a dialogue scheduled by Start stays pending.
    if (ShouldShowPrivacyDialogue && Prefs::GetInt("PrivacyPolicy") == 0) {
        WillShowPrivacyDialogue = true;
        Prefs::SetInt("PrivacyPolicy", 1);
    }
}

bool AdInitializer::DialoguesPending() {
    if (AdsDisabled || !intance) return false;
    return WillShowPrivacyDialogue || WillShowUpdateDialogueOnMainMenu || WillShowInformationDialogue;
}

bool AdInitializer::Settling() {
    // True while the online step may still change which dialogues are due. The time limit keeps a
    // slow server from holding things up beyond kDialogueWaitSeconds after launch.
    return intance && !AdsDisabled && !initialized && Time::realtimeSinceStartup < kDialogueWaitSeconds;
}

void AdInitializer::EvaluateDialogues() {
    if (AdsDisabled) return;
    if (ShouldShowUpdateDialogue) {
        bool show = true;
        // With a skip count of 2, two evaluations raise the stored number to 1 and 2 and hide the
        // dialogue; the third lets it through and starts again from 0.
        if (UpdateDialogueSkipCount != 0) {
            const int s = Prefs::GetInt("UpdateDialogueSkip");
            if (s < UpdateDialogueSkipCount) {
                Prefs::SetInt("UpdateDialogueSkip", SaturatingAdd(s, 1));
                show = false;
            } else {
                Prefs::SetInt("UpdateDialogueSkip", 0);
            }
        }
        // strtof reads only the leading number: "1.2.3" counts as 1.2, and text without a number
        // counts as 0.
        const float own = std::strtof(BRIXSettings::Instance().BUNDLE_VERSION.c_str(), nullptr);
        WillShowUpdateDialogueOnMainMenu = show && UpdateDialogueVersion > own;
    }
    EvaluatePrivacyDialogue();
    if (ShouldShowInformationDialogue) {
        // The version is part of the key, so version 1.5 is marked under "InformationVersion1.5"
        // and a new version gets its own single showing.
        const std::string key = "InformationVersion" + FloatText(InformationDialogueVersion);
        if (Prefs::GetInt(key) == 0) {
            WillShowInformationDialogue = true;
            Prefs::SetInt(key, 1);
        } else {
            WillShowInformationDialogue = false;
        }
    }
}

}  // namespace gw
