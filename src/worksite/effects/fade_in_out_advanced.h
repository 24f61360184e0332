#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class CanvasFade;
class CanvasGroup;

/// Fades its object's UI group in, holds it, fades it out, `Count` times over (at least once),
/// then optionally destroys the object. The fading itself is the CanvasFade on the same object.
class FadeInOutAdvanced : public Behaviour {
public:
    Ref<CanvasGroup> Canvas_Group;   ///< the group on this object, taken when it starts
    float StartDelay = 1.0f;         ///< s before the first fade-in
    float VisibleDuration = 2.0f;    ///< s from a fade-in to the next fade-out
    float FadeDuration = 1.0f;       ///< s from a fade-out to the next fade-in (or the destroy)
    Ref<CanvasFade> Fade;            ///< the fader on this object, taken when it starts
    bool SelfDestructAfter = false;  ///< destroy the object after the last fade-out
    int Count = 0;                   ///< cycles to run; 0 and 1 both mean one
    int currentCount = 0;            ///< cycles whose fade-out has begun

    void Start() override;
    /// Scheduled: fades in, and schedules "FadeOutIn".
    void FadeInOut();
    /// Scheduled: fades out, then schedules the next cycle or the destroy.
    void FadeOutIn();
};

}  // namespace gw
