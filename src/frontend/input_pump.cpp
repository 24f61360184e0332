/*
 * Sorts SDL events by type and passes them on to Input as key names, pointer positions and
 * buttons, scroll steps and named axes. Nothing is kept here between calls: Feed works from the
 * event and its arguments, with KeyName and ButtonKey supplying key names and Stick shaping stick
 * values. The pointer and keyboard flags hold back presses, while releases still go through, so a
 * key or button held when its flag turns false does not stay down. Controller events ignore both
 * flags.
 */
#include "frontend/input_pump.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/input/input.h"

namespace gw {
namespace {

// Tested on each stick axis separately, so a slight sideways drift reads as zero while the stick
// is pushed straight up.
constexpr float kDeadZone = 0.15f;

// Clamps first, because -32768 / 32767 falls just below -1. What lies beyond the dead zone is
// stretched back to the full range, so the value leaves 0 without a jump: 0.575 gives (0.575 -
// 0.15) / 0.85 = 0.5, and -0.575 gives -0.5.
float Stick(Sint16 raw) {
    float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    if (std::fabs(v) < kDeadZone) return 0.0f;
    return (v - std::copysign(kDeadZone, v)) / (1.0f - kDeadZone);
}

// Null for a button that has no key name; Feed then drops the event.
const char* ButtonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "joystick button 0";
        case SDL_CONTROLLER_BUTTON_B: return "joystick button 1";
        case SDL_CONTROLLER_BUTTON_X: return "joystick button 2";
        case SDL_CONTROLLER_BUTTON_Y: return "joystick button 3";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "joystick button 4";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "joystick button 5";
        case SDL_CONTROLLER_BUTTON_BACK: return "joystick button 6";
        case SDL_CONTROLLER_BUTTON_START: return "joystick button 7";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "joystick button 8";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "joystick button 9";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "joystick up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "joystick down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "joystick left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "joystick right";
        default: return nullptr;
    }
}

}  // namespace

std::string InputPump::KeyName(int sdlKeycode) {
    if (sdlKeycode == SDLK_AC_BACK) return "escape";
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    // The unsigned char parameter matters: tolower is undefined for most negative values, which
    // the bytes of a non-ASCII key name could otherwise become.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

void InputPump::Feed(const SDL_Event& e, float pixelsPerPoint, float screenHeight, bool pointer,
                     bool keyboard) {
    // Scales, then flips y: at 2 pixels a point and a height of 1200, (100, 50) becomes (200,
    // 1100).
    auto toPixels = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * pixelsPerPoint,
                       screenHeight - static_cast<float>(y) * pixelsPerPoint);
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (!pointer) break;
            // A locked cursor stays put; its motion moves the game's pointer.
            if (SDL_GetRelativeMouseMode()) {
                // A movement has no origin, so y changes sign without involving the screen height.
                Input::FeedPointerMotion(Vector2(static_cast<float>(e.motion.xrel) * pixelsPerPoint,
                                                 -static_cast<float>(e.motion.yrel) * pixelsPerPoint));
            } else {
                Input::FeedPointerPosition(toPixels(e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (!pointer && e.type == SDL_MOUSEBUTTONDOWN) break;
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button < 0) break;
            // The position goes first, so the button acts where it was clicked even if no motion
            // event was fed before it.
            Input::FeedPointerPosition(toPixels(e.button.x, e.button.y));
            Input::FeedPointerButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (pointer) Input::FeedScroll(static_cast<float>(e.wheel.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeats of a held key are dropped, so holding it feeds a single press.
            if (e.key.repeat || (!keyboard && e.type == SDL_KEYDOWN)) break;
            Input::FeedKey(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        // SDL sends a controller's axis and button events once it has been opened.
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: Input::SetAxis("Gamepad LeftX", Stick(e.caxis.value)); break;
                // SDL counts stick y downwards, hence the minus sign here and for the right stick.
                case SDL_CONTROLLER_AXIS_LEFTY: Input::SetAxis("Gamepad LeftY", -Stick(e.caxis.value)); break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    Input::SetAxis("Gamepad RightX", Stick(e.caxis.value));
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    Input::SetAxis("Gamepad RightY", -Stick(e.caxis.value));
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    // Triggers rest at 0 and get no dead zone; the maximum keeps the result from
                    // going negative.
                    Input::SetAxis("Gamepad LeftTrigger", std::max(0.0f, e.caxis.value / 32767.0f));
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    Input::SetAxis("Gamepad RightTrigger", std::max(0.0f, e.caxis.value / 32767.0f));
                    break;
                default: break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* key = ButtonKey(e.cbutton.button)) {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                Input::FeedKey(key, down);
                // Both press and release are doubled, so "escape" comes up again together with the
                // button.
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) Input::FeedKey("escape", down);
            }
            break;
        default: break;
    }
}

}  // namespace gw
