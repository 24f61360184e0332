#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class CanvasGroup;

/// Fades the UI group of its own object in or out at FadeSpeed opacity per second. The flags stay
/// set once the fade is complete.
class CanvasFade : public Behaviour {
public:
    Ref<CanvasGroup> Canvas_Group;  ///< the group on this object, taken when it starts
    bool TextIn = false;            ///< fading in
    bool TextOut = false;           ///< fading out
    float FadeSpeed = 1.5f;         ///< opacity per second

    void Start() override;
    void Update() override;
    void FadeIn();
    void FadeOut();
};

}  // namespace gw
