#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class CanvasFade;
class Text;

/// When a tip is true for the player: while the stored int `Key` is at least `AtLeast` and below
/// `Below` (a tip about opening a mode is gone once the mode is open).
struct TipCondition {
    int Text = 0;  ///< the entry of `texts` it applies to
    std::string Key;
    int AtLeast = 0;
    int Below = 1 << 30;

    bool Holds() const;
};

/// Rotating tips on the text of its own object: every DelayPerText seconds the text fades out and,
/// a second later, back in with another tip. Each tip shows once per cycle, in random order, and a
/// new cycle never starts with the tip that ended the last one. Tips follow what the player has
/// done: when it starts, a tip whose conditions do not all hold is left out.
class RandomHelp : public Behaviour {
public:
    std::vector<std::string> texts;
    std::vector<TipCondition> Conditions;
    std::vector<bool> Checked;  ///< one per text, built when it starts
    bool FreeBit = false;       ///< entries equal to it are free
    float DelayPerText = 5.0f;  ///< seconds
    Ref<Text> Display;          ///< the text on this object
    Ref<CanvasFade> Fade;       ///< the fader on this object
    int HelpIndex = -1;         ///< the tip shown; -1 before the first
    bool DontAnimateIfSingleObject = true;

    void Start() override;
    void ChangeText();
    void FadeTextIn();
    int GetRandomIndex();
    bool AllDone() const;

private:
    void ShowNext();
};

}  // namespace gw
