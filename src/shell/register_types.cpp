/*
 * Describes the shell's components, and the struct that holds a rating event, to the type
 * registry, giving their bases, fields and methods under string names. RegisterShellTypes is the
 * way in: it registers the engine's types, then the settings, then runs one helper each for
 * advertisements, rating and dialogues. The strings are separate from the C++ names, so renaming a
 * member does not change the name it is registered under.
 */
#include "shell/register_types.h"

#include "platform/engine_types.h"
#include "platform/io/scene_check.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/ad_initializer.h"
#include "shell/brix_settings.h"
#include "shell/icon_ad_handler.h"
#include "shell/rating_dialogue_handler.h"
#include "shell/rating_system.h"
#include "shell/screen_cover.h"
#include "shell/shell_dialogues.h"
#include "shell/shell_screens.h"
#include "shell/watch_video_get_coins.h"

namespace gw {

namespace {

void RegisterAdvertisements(TypeRegistry& r) {
    // Besides being a component of its own, AdInitializer is the mark by which RegisterShellTypes
    // knows that the shell is registered, so it must stay among the types added on that path.
    r.Component<AdInitializer>("AdInitializer").Base<Behaviour>().Field("IconAdGO", &AdInitializer::IconAdGO);
    r.Component<WatchVideoGetCoins>("WatchVideoGetCoins")
        .Base<Behaviour>()
        .Field("UI", &WatchVideoGetCoins::UI)
        .Field("CanShow", &WatchVideoGetCoins::CanShow)
        .Method("WatchVideoAndGetCoins", &WatchVideoGetCoins::WatchVideoAndGetCoins);
    r.Component<IconAdHandler>("IconAdHandler")
        .Base<Behaviour>()
        .Field("icon", &IconAdHandler::icon)
        .Field("currentindex", &IconAdHandler::currentindex)
        .Field("DelayPerAd", &IconAdHandler::DelayPerAd)
        .Field("currentshowingiconindex", &IconAdHandler::currentshowingiconindex)
        .Method("IconAdDidPressed", &IconAdHandler::IconAdDidPressed);
    // These two are registered by name and base alone, with no fields or methods to reach through
    // the registry.
    r.Component<IconAdPosition>("IconAdPosition").Base<Behaviour>();
    r.Component<GameStartAdvertisement>("GameStartAdvertisement").Base<Behaviour>();
    // ShowEvent takes an int from 1 to 10 that picks the advertisement, while the panel's other
    // methods take no argument. IgnoreDelay, which ToggleDelay flips, decides whether ShowEvent
    // sets the delay and first-session rules aside.
    r.Component<AdsTestPanel>("AdsTestPanel")
        .Base<Behaviour>()
        .Field("LogText", &AdsTestPanel::LogText)
        .Field("StatusText", &AdsTestPanel::StatusText)
        .Field("IgnoreDelay", &AdsTestPanel::IgnoreDelay)
        .Method("ShowEvent", &AdsTestPanel::ShowEvent)
        .Method("ShowBanner", &AdsTestPanel::ShowBanner)
        .Method("HideBanner", &AdsTestPanel::HideBanner)
        .Method("ShowRatingPrompt", &AdsTestPanel::ShowRatingPrompt)
        .Method("ToggleDelay", &AdsTestPanel::ToggleDelay);
    r.Component<ImageAlphaHitThreshold>("ImageAlphaHitThreshold")
        .Base<Behaviour>()
        .Field("theButton", &ImageAlphaHitThreshold::theButton)
        .Field("MinimumThreshold", &ImageAlphaHitThreshold::MinimumThreshold);
}

void RegisterRating(TypeRegistry& r) {
    // RatingSystem::RatingEvents is a list of these. The name is compared with the reported event
    // and is also the store key of its counter, so renaming an event leaves its old count behind.
    r.Struct<RateEvent>("RateEvent")
        .Field("RateEventName", &RateEvent::RateEventName)
        .Field("RateEventLimit", &RateEvent::RateEventLimit);
    // LaunchCount is computed again in RatingSystem::Start, so a value set through its field
    // before then does not last. RatingDialogueInstance is different: while it refers to a live
    // object, ShowRatingDialogue creates no other.
    r.Component<RatingSystem>("RatingSystem")
        .Base<Behaviour>()
        .Field("OnLaunchDayLimit", &RatingSystem::OnLaunchDayLimit)
        .Field("OnLaunchDayReminder", &RatingSystem::OnLaunchDayReminder)
        .Field("OnLaunchLaunchLimit", &RatingSystem::OnLaunchLaunchLimit)
        .Field("OnLaunchLaunchReminder", &RatingSystem::OnLaunchLaunchReminder)
        .Field("LaunchConditionType", &RatingSystem::LaunchConditionType)
        .Field("RatingEvents", &RatingSystem::RatingEvents)
        .Field("HoursSinceLastLaunch", &RatingSystem::HoursSinceLastLaunch)
        .Field("HoursSinceDayBasedRatingStarted", &RatingSystem::HoursSinceDayBasedRatingStarted)
        .Field("LaunchCount", &RatingSystem::LaunchCount)
        .Field("RatingDialogueTemplate", &RatingSystem::RatingDialogueTemplate)
        .Field("RatingDialogueInstance", &RatingSystem::RatingDialogueInstance);
    // Has no fields to set: ScreenCover::Attach adds the component in code, and OnEnable and
    // OnDisable keep its state.
    r.Component<ScreenCover>("ScreenCover").Base<Behaviour>();
    // The three answers are registered as methods. Close is not among them: it is called from
    // code, by those answers and by the back key.
    r.Component<RatingDialogueHandler>("RatingDialogueHandler")
        .Base<Behaviour>()
        .Field("Type", &RatingDialogueHandler::Type)
        .Method("RateButtonPressed", &RatingDialogueHandler::RateButtonPressed)
        .Method("NotNowButtonPressed", &RatingDialogueHandler::NotNowButtonPressed)
        .Method("RemindMeLaterButtonPressed", &RatingDialogueHandler::RemindMeLaterButtonPressed);
}

// Each dialogue has two components: a handler for its texts and buttons, and a watcher whose
// Update copies the template when AdInitializer's flag asks for it. The watcher's instance field
// receives that copy.
void RegisterDialogues(TypeRegistry& r) {
    r.Component<UpdateDialogueHandler>("UpdateDialogueHandler")
        .Base<Behaviour>()
        .Field("UpdateText", &UpdateDialogueHandler::UpdateText)
        .Method("UpdateButtonPressed", &UpdateDialogueHandler::UpdateButtonPressed)
        .Method("CloseButtonPressed", &UpdateDialogueHandler::CloseButtonPressed);
    r.Component<PrivacyPolicyHandler>("PrivacyPolicyHandler")
        .Base<Behaviour>()
        .Field("Text", &PrivacyPolicyHandler::Text)
        .Method("PrivacyButtonPressed", &PrivacyPolicyHandler::PrivacyButtonPressed)
        .Method("CloseButtonPressed", &PrivacyPolicyHandler::CloseButtonPressed);
    r.Component<InformationDialogueHandler>("InformationDialogueHandler")
        .Base<Behaviour>()
        .Field("Text", &InformationDialogueHandler::Text)
        .Field("Heading", &InformationDialogueHandler::Heading)
        .Method("CloseButtonPressed", &InformationDialogueHandler::CloseButtonPressed);
    r.Component<UpdateDialogueShowTest>("UpdateDialogueShowTest")
        .Base<Behaviour>()
        .Field("UpdateDialogue", &UpdateDialogueShowTest::UpdateDialogue)
        .Field("UpdateDialogueInstance", &UpdateDialogueShowTest::UpdateDialogueInstance);
    r.Component<PrivacyPolicyCheck>("PrivacyPolicyCheck")
        .Base<Behaviour>()
        .Field("PrivacyDialogue", &PrivacyPolicyCheck::PrivacyDialogue)
        .Field("PrivacyDialogueInstance", &PrivacyPolicyCheck::PrivacyDialogueInstance);
    r.Component<InformationDialogueCheck>("InformationDialogueCheck")
        .Base<Behaviour>()
        .Field("InformationDialogue", &InformationDialogueCheck::InformationDialogue)
        .Field("InformationDialogueInstance", &InformationDialogueCheck::InformationDialogueInstance);
}

}  // namespace

void RegisterShellTypes() {
    RegisterEngineTypes();
    TypeRegistry& r = TypeRegistry::Get();
    // The engine's types are asked for on each call, but what follows is skipped once the shell is
    // registered, since RegisterAdvertisements adds the very type looked up here.
    if (r.Find<AdInitializer>()) return;
    BRIXSettings::RegisterTypes();
    SceneCheckRules::Get().DeclareSettingsAsset<BRIXSettings>(std::string(BRIXSettings::ResourceName));
    RegisterAdvertisements(r);
    RegisterRating(r);
    RegisterDialogues(r);
}

}  // namespace gw
