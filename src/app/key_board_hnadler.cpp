/*
 * Builds a name from key presses, on screen or physical, and hands it over on Enter. Update turns
 * physical keys into calls of the same methods that edit `text`, so both ways of typing obey the
 * same rules.
 */
#include "app/key_board_hnadler.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

namespace gw {

void KeyBoardHnadler::Update() {
    // Keys the player types this frame, in a fixed order (one frame rarely holds two).
    for (char c = 'a'; c <= 'z'; ++c) {
        // The key names are lower case while capitals are typed: 'c' - 'a' + 'A' gives 'C'.
        if (Input::GetKeyDown(std::string_view(&c, 1)))
            SetString(std::string(1, static_cast<char>(c - 'a' + 'A')));
    }
    for (char c = '0'; c <= '9'; ++c) {
        if (Input::GetKeyDown(std::string_view(&c, 1))) SetString(std::string(1, c));
    }
    if (Input::GetKeyDown("space")) SetString(" ");
    if (Input::GetKeyDown("backspace")) BackSpace();
    if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter")) Enter();
}

void KeyBoardHnadler::SetString(std::string_view character) {
    if (text) text->text += character;
}

void KeyBoardHnadler::ClearAll() {
    if (text) text->text.clear();
}

void KeyBoardHnadler::Enter() {
    if (finalEnteredText && text) finalEnteredText->text = text->text;
    // The keyboard closes even when a text reference is empty and nothing was copied.
    gameObject()->SetActive(false);
}

void KeyBoardHnadler::BackSpace() {
    if (text && !text->text.empty()) {
        std::string& s = text->text;
        // Continuation bytes of a multi-byte character go with it.
        std::size_t end = s.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        // For "é", bytes C3 A9, the loop steps back from A9 to C3 and both are erased.
        s.erase(end);
    }
    clickCount = -1;
    countTextLength = 0;
}

}  // namespace gw
