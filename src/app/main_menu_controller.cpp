/*
 * Drives the main menu's settings panel, sound switch, quality choice and name keyboard. Start
 * reads the quality names that QualitySetting searches, and restores the sound switch from
 * soundMuted, a static that outlives this component. SoundOnOFF changes count, soundMuted, the
 * music, the labels and the listener volume together, so that they keep agreeing.
 */
#include "app/main_menu_controller.h"

#include "app/back_key_panel.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace gw {

namespace {

// An index past the end or an empty entry is skipped, so a scene may leave labels out.
void Paint(const std::vector<Ref<Text>>& labels, std::size_t index, Color color) {
    if (index < labels.size() && labels[index]) labels[index]->color = color;
}

}  // namespace

void MainMenuController::Start() {
    names = QualitySettings::names();
    if (!soundToggle && settingsPanel) soundToggle = settingsPanel->GetComponentInChildren<Toggle>(true);
    // The switch as the player left it earlier in this run.
    count = soundMuted ? 1 : 0;
    if (mmAudio) mmAudio->mute = soundMuted;
    Paint(text, soundMuted ? 1 : 0, Color::green());
    Paint(text, soundMuted ? 0 : 1, Color::white());
    // Set without notifying, because a change handler that calls SoundOnOFF would flip the sound
    // while it is only being restored.
    if (soundToggle) soundToggle->SetIsOnWithoutNotify(!soundMuted);

    Ref<MainMenuController> self(this);
    BackKeyPanel::Attach(settingsPanel.Get(), [self] {
        if (self) self->CloseSettings();
    });
    BackKeyPanel::Attach(keyBoardPanel.Get(), nullptr);
}

void MainMenuController::Settings() {
    if (settingsPanel) settingsPanel->SetActive(true);
}

void MainMenuController::CloseSettings() {
    if (settingsPanel) settingsPanel->SetActive(false);
}

void MainMenuController::SoundOnOFF() {
    // The branch follows count, not the toggle's own state: from 0 a call mutes and sets 1, and
    // the next call returns to 0.
    if (count != 0) {
        if (mmAudio) mmAudio->mute = false;
        Paint(text, 0, Color::green());
        Paint(text, 1, Color::white());
        if (mmAudio) mmAudio->Play();
        count = 0;
        soundMuted = false;
        AudioListener::volume = 1.0f;
    } else {
        if (mmAudio) mmAudio->mute = true;
        Paint(text, 1, Color::green());
        Paint(text, 0, Color::white());
        count = 1;
        soundMuted = true;
        // The source's mute covers the menu music alone; the listener volume silences other sounds
        // too.
        AudioListener::volume = 0.0f;
    }
}

void MainMenuController::QualitySetting(std::string_view qualityLevel) {
    Log::Info("click quality level ");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] != qualityLevel) continue;
        Log::Info("set quality level okay");
        // The position in names is the level number: with "Low" and "High", "High" sets level 1.
        // The loop runs on after a match, so the last of two equal names would win.
        QualitySettings::SetQualityLevel(static_cast<int>(i));
    }
}

void MainMenuController::OpenKeyBoardPanelToEnterName() {
    if (keyBoardPanel) keyBoardPanel->SetActive(true);
}

}  // namespace gw
