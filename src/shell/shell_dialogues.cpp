#include "shell/shell_dialogues.h"

#include "app/back_key_panel.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/net/open_url.h"
#include "platform/ui/text.h"
#include "shell/ad_initializer.h"
#include "shell/brix_settings.h"
#include "shell/screen_cover.h"

namespace gw {

namespace {

/// The dialogue goes; the game under it gets its time scale back from the cover.
void CloseDialogue(Behaviour& dialogue) {
    Object::Destroy(dialogue.gameObject());
}

/// When `flag` is set: clears it and creates an active copy of `dialogue` beside it, which the back
/// key closes as its close button does.
/// One screen at a time: a dialogue waits while anything else covers the screen, and the update
/// and information dialogues wait for the privacy dialogue, which comes first.
template <typename Handler>
void CreateWhenAsked(bool& flag, const Ref<GameObject>& dialogue, Ref<GameObject>& instance) {
    if (!flag || ScreenCover::AnyShown()) return;
    if (&flag != &AdInitializer::WillShowPrivacyDialogue && AdInitializer::WillShowPrivacyDialogue) return;
    flag = false;
    if (!dialogue) {
        Log::Warning("A shell dialogue was asked for but has no template");
        return;
    }
    GameObject* copy = Object::Instantiate(dialogue.Get(), dialogue->transform()->parent());
    copy->name = dialogue->name + "(Clone)";
    copy->SetActive(true);
    instance = copy;
    Ref<Handler> handler = copy->GetComponentInChildren<Handler>(true);
    BackKeyPanel::Attach(copy, [handler] {
        if (handler) handler->CloseButtonPressed();
    });
    ScreenCover::Attach(copy);
}

}  // namespace

void UpdateDialogueHandler::Start() {
    if (UpdateText) UpdateText->text = AdInitializer::UpdateDialogueText;
}
void UpdateDialogueHandler::UpdateButtonPressed() {
    // The market scheme addresses the Android store app directly by package name.
    OpenUrl("market://details?id=" + BRIXSettings::Instance().ANDROID_PACKAGE);
    CloseDialogue(*this);
}
void UpdateDialogueHandler::CloseButtonPressed() {
    CloseDialogue(*this);
}

void PrivacyPolicyHandler::Start() {
    if (Text) Text->text = AdInitializer::PrivacyDialogueText;
}
void PrivacyPolicyHandler::Update() {
    if (Text && Text->text != AdInitializer::PrivacyDialogueText) Text->text = AdInitializer::PrivacyDialogueText;
}
void PrivacyPolicyHandler::PrivacyButtonPressed() {
    OpenUrl(AdInitializer::PrivacyDialogueURL);
    CloseDialogue(*this);
}
void PrivacyPolicyHandler::CloseButtonPressed() {
    CloseDialogue(*this);
}

void InformationDialogueHandler::Start() {
    if (Text) Text->text = AdInitializer::InformationDialogueText;
    if (Heading) Heading->text = AdInitializer::InformationDialogueHeading;
}
void InformationDialogueHandler::CloseButtonPressed() {
    CloseDialogue(*this);
}

void UpdateDialogueShowTest::Update() {
    CreateWhenAsked<UpdateDialogueHandler>(AdInitializer::WillShowUpdateDialogueOnMainMenu, UpdateDialogue,
                                           UpdateDialogueInstance);
}
void PrivacyPolicyCheck::Update() {
    CreateWhenAsked<PrivacyPolicyHandler>(AdInitializer::WillShowPrivacyDialogue, PrivacyDialogue,
                                          PrivacyDialogueInstance);
}
void InformationDialogueCheck::Update() {
    CreateWhenAsked<InformationDialogueHandler>(AdInitializer::WillShowInformationDialogue,
                                                InformationDialogue, InformationDialogueInstance);
}

}  // namespace gw
