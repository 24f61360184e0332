#include "app/key_board_hnadler.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace gw {

void KeyBoardHnadler::SetString(std::string_view character) {
    if (text) text->text += character;
}

void KeyBoardHnadler::ClearAll() {
    if (text) text->text.clear();
}

void KeyBoardHnadler::Enter() {
    if (finalEnteredText && text) finalEnteredText->text = text->text;
    gameObject()->SetActive(false);
}

void KeyBoardHnadler::BackSpace() {
    if (text && !text->text.empty()) {
        std::string& s = text->text;
        // Continuation bytes of a multi-byte character go with it.
        std::size_t end = s.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        s.erase(end);
    }
    clickCount = -1;
    countTextLength = 0;
}

}  // namespace gw
