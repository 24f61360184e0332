#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace gw {

/// Types `fullText` into the UI text on its object, one character every `delay` seconds, once,
/// when the object first starts. Deactivating the object stops the typing for good.
class TextAppearence : public Behaviour {
public:
    float delay = 0.0f;       ///< seconds between two characters (0: one a frame)
    std::string currentText;  ///< what is typed so far
    std::string fullText;     ///< the text to type; set by the training controller before it starts

    void Start() override;

private:
    Routine ShowText();
};

}  // namespace gw
