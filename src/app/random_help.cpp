/*
 * Start drops tips whose conditions fail, then schedules a repeating ChangeText. That fades the
 * text out, and FadeTextIn swaps it one second later: with a delay of 5, at 5 s and 6 s. Checked,
 * FreeBit and HelpIndex carry the rotation between draws.
 */
#include "app/random_help.h"

#include <algorithm>

#include "app/canvas_fade.h"
#include "app/rotation_without_repeats.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace gw {

bool TipCondition::Holds() const {
    const int value = Prefs::GetInt(Key);
    return value >= AtLeast && value < Below;
}

void RandomHelp::Start() {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const bool holds = std::all_of(Conditions.begin(), Conditions.end(), [i](const TipCondition& c) {
            return c.Text != static_cast<int>(i) || c.Holds();
        });
        if (holds) kept.push_back(texts[i]);
    }
    // Conditions refer to positions in the unfiltered list, so the replacement waits until the
    // loop is done and the conditions are then discarded.
    texts = std::move(kept);
    Conditions.clear();
    Checked.assign(texts.size(), false);
    if (!(DontAnimateIfSingleObject && texts.size() == 1) && !texts.empty())
        InvokeRepeating("ChangeText", DelayPerText, DelayPerText);
    Display = GetComponent<Text>();
    Fade = GetComponent<CanvasFade>();
    HelpIndex = -1;
    ShowNext();
}

void RandomHelp::ChangeText() {
    if (Fade) Fade->FadeOut();
    Invoke("FadeTextIn", 1.0f);
}

void RandomHelp::FadeTextIn() {
    if (Fade) Fade->FadeIn();
    ShowNext();
}

int RandomHelp::GetRandomIndex() {
    return RotationWithoutRepeats::GetRandomIndex(Checked, FreeBit, HelpIndex);
}

bool RandomHelp::AllDone() const {
    return RotationWithoutRepeats::AllDone(Checked, FreeBit);
}

void RandomHelp::ShowNext() {
    const int next = GetRandomIndex();
    if (next < 0) return;
    HelpIndex = next;
    if (Display) Display->text = texts[next];
    // The draw may flip FreeBit, so marking has to follow it and use the new value.
    RotationWithoutRepeats::MarkUsed(Checked, FreeBit, next);
}

}  // namespace gw
