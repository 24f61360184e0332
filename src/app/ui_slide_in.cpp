/*
 * Animates a panel by easing its current position towards a target. Awake records the resting
 * place, opening moves the current position off screen, and Update closes the gap along the
 * slide's axis. Awake must run before the first opening, which restores the target from the
 * recorded place.
 */
#include "app/ui_slide_in.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace gw {

void UI_SlideIn::Awake() {
    rectObject = GetComponent<RectTransform>();
    if (rectObject) startingPosition = anchoredPosition = rectObject->anchoredPosition;
    m_rest = anchoredPosition;
}

void UI_SlideIn::OnEnable() {
    OpenWindow();
}

void UI_SlideIn::OpenWindow() {
    // A panel closed with CloseWindow has an off-screen target; opening brings it home again.
    anchoredPosition = m_rest;
    const Vector2 screen = Input::screenSize();
    switch (slideType) {
        // With a screen height of 1080 and a resting y of 100, the panel starts at -1180; from the
        // top it would start at 1180.
        case SlideType::FromBottom: startingPosition.y = -screen.y - startingPosition.y; break;
        case SlideType::FromTop: startingPosition.y = screen.y + startingPosition.y; break;
        case SlideType::FromLeft: startingPosition.x = -screen.x - startingPosition.x; break;
        case SlideType::FromRight: startingPosition.x = screen.x + startingPosition.x; break;
    }
    if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::Update() {
    const float k = StepFraction(smooth);
    if (slideType == SlideType::FromLeft || slideType == SlideType::FromRight)
        startingPosition.x += (anchoredPosition.x - startingPosition.x) * k;
    else
        startingPosition.y += (anchoredPosition.y - startingPosition.y) * k;
    if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::CloseWindow() {
    // Sets just the target, 1350 for a height of 1080; Update does the gliding and the object
    // stays active.
    anchoredPosition.y = 1.25f * Input::screenSize().y;
}

float UI_SlideIn::StepFraction(float smooth) {
    const float t = Mathf::Clamp01(smooth);
    return 3.0f * t * t - 2.0f * t * t * t;
}

}  // namespace gw
