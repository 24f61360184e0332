#include "training/text_appearence.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

/// The end of the UTF-8 character that starts at `from`: typing never splits a character, nor a
/// key's placeholder ("{key:Engine}"), which appears at once as the key it names.
std::size_t NextCharacterEnd(const std::string& text, std::size_t from) {
    if (text.compare(from, 5, "{key:") == 0 || text.compare(from, 5, "{pad:") == 0) {
        const std::size_t close = text.find('}', from);
        if (close != std::string::npos) return close + 1;
    }
    std::size_t end = from + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) ++end;
    return end;
}

}  // namespace

void TextAppearence::Start() {
    StartRoutine(ShowText());
}

Routine TextAppearence::ShowText() {
    const std::string text = fullText;
    for (std::size_t end = 0; end < text.size();) {
        auto* shown = GetComponent<Text>();
        // A message put on the panel while the lesson text is still typing (a lesson step's
        // "Well Done !") stays: the typing ends rather than write over it.
        if (end > 0 && shown && shown->text != currentText) co_return;
        end = NextCharacterEnd(text, end);
        currentText = text.substr(0, end);
        if (shown) shown->text = currentText;
        co_await WaitForSeconds{delay};
    }
}

}  // namespace gw
