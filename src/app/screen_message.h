#pragma once

#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Text;

/// A short message to the player at the bottom of the screen ("Not enough coins", "Congratulations
/// You Have Recieved 100 Coins"), above every panel, for a few seconds of real time (it also shows
/// behind a paused game). A newer message replaces the shown one. The message box is made on the
/// first call in a scene, as the root object "ScreenMessage" (the text is ScreenMessage/Box/Text).
class ScreenMessage : public Behaviour {
public:
    float remaining = 0.0f;  ///< real seconds left to show the message
    Ref<GameObject> box;
    Ref<Text> label;

    /// Shows `text` for `seconds` (and logs it).
    static void Show(std::string_view text, float seconds = kSeconds);
    /// The message shown now, or "" when none is.
    static std::string Shown();

    void Update() override;

    static constexpr float kSeconds = 3.0f;
};

}  // namespace gw
