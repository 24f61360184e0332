#pragma once

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Text;

/// The on-screen keyboard for the player name: its keys append to `text`; Enter copies the name
/// to `finalEnteredText` and closes the keyboard. The name is shown only, not stored.
/// While it is shown the physical keyboard types too: letters (in capitals, as the on-screen
/// keys), digits, space, Backspace and Enter.
class KeyBoardHnadler : public Behaviour {
public:
    Ref<Text> text;              ///< the name being typed
    Ref<Text> finalEnteredText;  ///< receives the name on Enter
    int clickCount = -1;
    int countTextLength = 0;

    void Update() override;

    void SetString(std::string_view character);
    void ClearAll();
    void Enter();
    /// Removes the last character (a whole UTF-8 character) when there is one.
    void BackSpace();
};

}  // namespace gw
