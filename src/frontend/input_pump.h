#pragma once

#include <string>

union SDL_Event;

namespace gw {

/// Turns SDL events into Input's raw feed.
///
/// Keys are fed by their lower-case SDL name ("escape", "space", "return", "a", "left shift",
/// "f1"); the Android back key feeds "escape". Game controllers (opened as they are plugged in):
/// sticks set the axes "Gamepad LeftX", "Gamepad LeftY", "Gamepad RightX", "Gamepad RightY" in
/// -1..1 (Y up positive, a 15% dead zone), the triggers "Gamepad LeftTrigger" and
/// "Gamepad RightTrigger" in 0..1; buttons feed keys "joystick button N": A 0, B 1, X 2, Y 3,
/// left shoulder 4, right shoulder 5, back 6 (also "escape"), start 7, left stick 8, right stick 9,
/// and the pad's directions "joystick up", "joystick down", "joystick left", "joystick right".
class InputPump {
public:
    /// Feeds one event. `pixelsPerPoint` converts window coordinates to drawable pixels;
    /// `screenHeight` is the drawable height (Input counts y from the bottom). `pointer` false
    /// drops mouse events (the inspector holds the mouse).
    static void Feed(const SDL_Event& event, float pixelsPerPoint, float screenHeight, bool pointer,
                     bool keyboard);
    /// Lower-case key name of an SDL key code.
    static std::string KeyName(int sdlKeycode);
};

}  // namespace gw
