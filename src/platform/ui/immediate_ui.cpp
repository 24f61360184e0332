/*
 * Records labels, boxes and buttons as items in the UiSystem and keeps no state of its own. Button
 * also derives hover, press and click from the pointer and the place where the press began, so it
 * reports a click only if called in the frame the mouse button goes up.
 */
#include "platform/ui/immediate_ui.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace gw {

void ImmediateUI::Register(Behaviour* owner, std::function<void()> onGui) {
    UiSystem::Ensure().RegisterGui(owner, std::move(onGui));
}

void ImmediateUI::Unregister(Behaviour* owner) {
    if (UiSystem* ui = UiSystem::Find()) ui->UnregisterGui(owner);
}

void ImmediateUI::Label(const Rect& rect, std::string_view text) {
    ImmediateItem item;
    item.kind = ImmediateItem::Kind::Label;
    item.rect = rect;
    item.text = std::string(text);
    UiSystem::Ensure().AddImmediate(std::move(item));
}

void ImmediateUI::Box(const Rect& rect, std::string_view text) {
    ImmediateItem item;
    item.kind = ImmediateItem::Kind::Box;
    item.rect = rect;
    item.text = std::string(text);
    UiSystem::Ensure().AddImmediate(std::move(item));
}

bool ImmediateUI::Button(const Rect& rect, std::string_view text) {
    UiSystem& ui = UiSystem::Ensure();
    const Vector2 pointer = Input::mousePosition();
    Vector2 pressStart;
    // A press begun elsewhere and dragged onto the button neither shows as pressed nor clicks.
    const bool pressBeganInside = ui.ImmediatePressStart(pressStart) && rect.Contains(pressStart);
    const bool over = rect.Contains(pointer);
    ImmediateItem item;
    item.kind = ImmediateItem::Kind::Button;
    item.rect = rect;
    item.text = std::string(text);
    item.hovered = over && Input::mousePresent();
    item.pressed = over && pressBeganInside && Input::GetMouseButton(0);
    ui.AddImmediate(std::move(item));
    return Input::GetMouseButtonUp(0) && over && pressBeganInside;
}

Rect ImmediateUI::FromTopLeft(float x, float y, float width, float height) {
    // On a screen 720 high, y = 10 and height 30 put the bottom edge at 680.
    return {x, Input::screenSize().y - y - height, width, height};
}

float ImmediateUI::ReferenceScale() {
    const Vector2 screen = Input::screenSize();
    // The tighter axis decides: 1920x720 gives 1, not 1.5. The floor keeps the scale above zero
    // for an empty screen.
    return std::max(1e-4f, std::min(screen.x / 1280.0f, screen.y / 720.0f));
}

}  // namespace gw
