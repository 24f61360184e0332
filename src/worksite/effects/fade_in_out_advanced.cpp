#include "worksite/effects/fade_in_out_advanced.h"

#include "app/canvas_fade.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"

namespace gw {

void FadeInOutAdvanced::Start() {
    Invoke("FadeInOut", StartDelay);
    Canvas_Group = GetComponent<CanvasGroup>();
    Fade = GetComponent<CanvasFade>();
}

// Without a fader on the object the cycle still keeps its times (and its destroy).
void FadeInOutAdvanced::FadeInOut() {
    if (Fade) Fade->FadeIn();
    Invoke("FadeOutIn", VisibleDuration);
}

void FadeInOutAdvanced::FadeOutIn() {
    if (Fade) Fade->FadeOut();
    currentCount += 1;
    if (currentCount < Count)
        Invoke("FadeInOut", FadeDuration);
    else if (SelfDestructAfter)
        Object::Destroy(gameObject(), FadeDuration);
}

}  // namespace gw
