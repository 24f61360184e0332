/*
 * Turns a press on the rating dialogue into stored settings that RatingSystem reads at later
 * launches, then destroys the dialogue. Type, set by RatingSystem when it creates the dialogue,
 * chooses which reminders a button touches; an event prompt counts as both kinds. The buttons
 * store their answer first and finish in Close.
 */
#include "shell/rating_dialogue_handler.h"

#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/net/open_url.h"
#include "platform/store/settings_store.h"
#include "shell/brix_settings.h"

namespace gw {

void RatingDialogueHandler::StopReminder() {
    if (Type == RatingDialogueType::LaunchCountBased || Type == RatingDialogueType::EventBaseds)
        Prefs::SetInt("LaunchCountRemindMeLatterStarted", 0);
    if (Type == RatingDialogueType::DayBased || Type == RatingDialogueType::EventBaseds)
        Prefs::SetInt("DayBasedRatingRemindMeLatterStarted", 0);
}

void RatingDialogueHandler::Close() {
    GameObject* root = gameObject();
    // This component may sit on a child of the dialogue, so the instance RatingSystem holds is
    // destroyed as a whole; without one, the component's own object goes.
    if (RatingSystem* rating = RatingSystem::Instance.Get(); rating && rating->RatingDialogueInstance)
        root = rating->RatingDialogueInstance.Get();
    Object::Destroy(root);
}

void RatingDialogueHandler::RateButtonPressed() {
    OpenUrl("market://details?id=" + BRIXSettings::Instance().ANDROID_PACKAGE);
    StopReminder();
    Prefs::SetInt("RatingSystemDisabled", 1);
    Close();
}

void RatingDialogueHandler::NotNowButtonPressed() {
    StopReminder();
    Close();
}

void RatingDialogueHandler::RemindMeLaterButtonPressed() {
    if (Type == RatingDialogueType::LaunchCountBased || Type == RatingDialogueType::EventBaseds) {
        // RatingSystem::Start adds 1 per launch, so from 0 the default reminder of 12 is reached
        // at the twelfth launch from here.
        Prefs::SetInt("LaunchedCount", 0);
        Prefs::SetInt("LaunchCountRemindMeLatterStarted", 1);
    }
    if (Type == RatingDialogueType::DayBased || Type == RatingDialogueType::EventBaseds) {
        RatingSystem::RestartHoursPeriod();
        Prefs::SetInt("DayBasedRatingRemindMeLatterStarted", 1);
    }
    Close();
}

}  // namespace gw
