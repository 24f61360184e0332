#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Text;

/// The update dialogue: the settings' text; its update button opens the store page.
class UpdateDialogueHandler : public Behaviour {
public:
    Ref<gw::Text> UpdateText;

    void Start() override;
    void UpdateButtonPressed();
    void CloseButtonPressed();
};

/// The privacy dialogue: the settings' text; its button opens the privacy page. It shows from the
/// local settings at once, and takes the served text when the online settings arrive meanwhile.
class PrivacyPolicyHandler : public Behaviour {
public:
    Ref<gw::Text> Text;

    void Start() override;
    void Update() override;
    void PrivacyButtonPressed();
    void CloseButtonPressed();
};

/// The information dialogue: the settings' heading and text.
class InformationDialogueHandler : public Behaviour {
public:
    Ref<gw::Text> Text;
    Ref<gw::Text> Heading;

    void Start() override;
    void CloseButtonPressed();
};

/// Creates the update dialogue when the shell asks for it (checked every frame).
class UpdateDialogueShowTest : public Behaviour {
public:
    Ref<GameObject> UpdateDialogue;
    Ref<GameObject> UpdateDialogueInstance;

    void Update() override;
};

/// Creates the privacy dialogue when the shell asks for it (checked every frame).
class PrivacyPolicyCheck : public Behaviour {
public:
    Ref<GameObject> PrivacyDialogue;
    Ref<GameObject> PrivacyDialogueInstance;

    void Update() override;
};

/// Creates the information dialogue when the shell asks for it (checked every frame).
class InformationDialogueCheck : public Behaviour {
public:
    Ref<GameObject> InformationDialogue;
    Ref<GameObject> InformationDialogueInstance;

    void Update() override;
};

}  // namespace gw
