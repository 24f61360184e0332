/*
 * Moves a group's opacity a little each frame in the direction given by two flags, which FadeIn
 * and FadeOut switch as an opposing pair. At the default speed a full fade takes 1 / 1.5, or about
 * 0.67 s.
 */
#include "app/canvas_fade.h"

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"

namespace gw {

void CanvasFade::Start() {
    Canvas_Group = GetComponent<CanvasGroup>();
}

void CanvasFade::Update() {
    if (!Canvas_Group) return;
    float alpha = Canvas_Group->alpha;
    if (TextIn) alpha += Time::deltaTime * FadeSpeed;
    if (TextOut) alpha -= Time::deltaTime * FadeSpeed;
    // Because the flags stay set, this clamp is what holds the opacity at 0 or 1 afterwards.
    Canvas_Group->alpha = Mathf::Clamp01(alpha);
}

void CanvasFade::FadeIn() {
    TextIn = true;
    TextOut = false;
}

void CanvasFade::FadeOut() {
    TextIn = false;
    TextOut = true;
}

}  // namespace gw
