#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class AudioSource;
class GameObject;
class Text;
class Toggle;

/// The main menu's settings panel, menu music switch, quality by name and the name keyboard.
/// The sound choice holds for the rest of the run (every scene is silent while it is off) but is
/// not stored: every launch starts with the sound on.
class MainMenuController : public Behaviour {
public:
    Ref<GameObject> settingsPanel;
    int count = 0;                   ///< 0: sound on; 1: muted
    Ref<AudioSource> mmAudio;        ///< the menu music
    std::vector<Ref<Text>> text;     ///< [0] the "on" label, [1] the "off" label
    std::vector<std::string> names;  ///< the platform's quality level names, read at start
    Ref<GameObject> keyBoardPanel;   ///< the on-screen keyboard

    void Start() override;

    /// The sound switch of this run: true once the player turned the sound off.
    static inline bool soundMuted = false;
    /// The toggle that shows the sound switch (found in the settings panel when left empty).
    Ref<Toggle> soundToggle;

    void Settings();
    void CloseSettings();
    /// Mutes the menu music when it plays, plays it again when muted; the label of the new
    /// state turns green, the other white.
    void SoundOnOFF();
    /// Sets the quality level named `qualityLevel` (nothing for an unknown name).
    void QualitySetting(std::string_view qualityLevel);
    void OpenKeyBoardPanelToEnterName();
};

}  // namespace gw
