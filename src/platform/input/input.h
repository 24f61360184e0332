#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/math.h"

namespace gw {

/// Input state as the game reads it during a frame. The frontend (or a script) feeds raw events
/// between frames; the engine latches them at the start of each frame. Pointer positions are in
/// screen pixels from the bottom left (the UI's convention); scripts give them from the top left.
class Input {
public:
    // ---- read by the game (state of this frame) ----
    /// Pointer button 0 (mouse or first touch).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    /// "Mouse X", "Mouse Y" (pointer motion this frame, in units of 1/20 of the screen height... see
    /// kPixelsPerAxisUnit), "Mouse ScrollWheel", plus axes set by joysticks.
    static float GetAxis(std::string_view name);
    /// Keys by name: "escape" (the back key), "space", "return", "a".."z", "0".."9", "left", "right",
    /// "up", "down", "f1".."f12", "left shift"...
    static bool GetKeyDown(std::string_view key);
    static bool GetKey(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool anyKeyDown();

    static constexpr float kPixelsPerAxisUnit = 10.0f;

    /// While held, the game's reads see no key but the back key's (its bindings), no axis and no pointer
    /// motion or wheel: a panel that covers the screen (an advertisement, a dialogue) has them.
    /// The pointer's position and buttons still reach the UI, where the panel catches them.
    static void HoldGameInput(bool held);
    static bool gameInputHeld();

    // ---- fed by the frontend and the script runner ----
    static void FeedPointerPosition(Vector2 pixelsFromBottomLeft);
    /// Moves the fed pointer by a motion (a locked cursor reports motion only).
    static void FeedPointerMotion(Vector2 pixels);
    static void FeedPointerButton(int button, bool down);
    static void FeedScroll(float amount);
    static void FeedKey(std::string_view key, bool down);
    /// A named axis held at a value until changed (joysticks, gamepad sticks).
    static void SetAxis(std::string_view name, float value);
    /// Latches the fed events as this frame's state (called by the engine at frame start).
    static void BeginFrame();
    static void Reset();
    static Vector2 screenSize();
    static void SetScreenSize(Vector2 size);

    /// True while the pointer is a mouse that hovers (the desktop); false for a touch screen, where
    /// the pointer only exists while a finger is down. Controls highlight on hover only with a mouse.
    static bool mousePresent();
    static void SetMousePresent(bool present);

    /// Asks for a short rumble of the connected game controller (a phone's vibration). Logged and
    /// kept as a request until the frontend takes it; requests add up until then.
    static void Vibrate(float seconds);
    /// The rumble asked for since the last call, in seconds (0 when none), and forgets it.
    static float TakeVibration();
    /// Rumble requests made since the last Reset.
    static int vibrationRequests();

    /// Calls `listener` at the end of every BeginFrame, once the frame's state is latched: the UI
    /// routes the frame's pointer there, before any FixedUpdate or Update of the frame. Listeners
    /// survive Reset. Returns an id for RemoveLatchListener.
    static int AddLatchListener(std::function<void()> listener);
    static void RemoveLatchListener(int id);
};

enum class CursorLockMode {
    None,     ///< the cursor moves freely
    Locked,   ///< held in the window and hidden; only its motion counts ("Mouse X", "Mouse Y")
    Confined  ///< kept inside the window
};

/// The cursor as the game wants it; the window applies it every frame (a locked cursor in SDL's
/// relative mouse mode). Headless runs keep the setting and apply nothing. Input::Reset frees it.
struct Cursor {
    static inline CursorLockMode lockState = CursorLockMode::None;
    static inline bool visible = true;  ///< shown while not locked
};

}  // namespace gw
