/*
 * Turns raw pointer, key and wheel events into one steady input state per frame. The Feed
 * functions record levels and edges as events arrive, BeginFrame latches them and then runs the
 * latch listeners, and the Get functions read the latched result. All of it sits in one static
 * InputState, with the listeners kept apart so that Reset leaves them alone. Axes set through
 * SetAxis and the hold flag skip the latch and take effect at once.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input_bindings.h"

namespace gw {

namespace {

// The first three fields collect events between frames; held, down and up are what the game reads
// and change in Latch.
struct ButtonState {
    bool fed = false;         ///< level as last fed
    bool pressedFed = false;  ///< went down since the last latch (a tap within one frame counts)
    bool releasedFed = false;
    bool held = false;
    bool down = false;
    bool up = false;
};

struct InputState {
    ButtonState pointer[3];
    // Keyed by the Normalise form of the name, so feeding and reading must both go through it.
    std::unordered_map<std::string, ButtonState> keys;
    Vector2 fedPosition{};
    Vector2 position{};
    Vector2 lastPosition{};
    // False until the first BeginFrame, which then takes the fed position as the previous one and
    // reports no motion.
    bool havePosition = false;
    Vector2 motion{};
    float fedScroll = 0.0f;
    float scroll = 0.0f;
    std::unordered_map<std::string, float> axes;
    Vector2 screen{1280.0f, 720.0f};
    bool mousePresent = true;
    float pendingVibration = 0.0f;
    int vibrationRequests = 0;
    bool held = false;  ///< HoldGameInput
};

InputState& State() {
    static InputState state;
    return state;
}

struct LatchListeners {
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> list;
};

LatchListeners& Listeners() {
    static LatchListeners listeners;
    return listeners;
}

// Lower-cases the name and folds aliases, so "Enter" and "return" share one entry, as do "Back",
// "Esc" and "escape".
std::string Normalise(std::string_view key) {
    std::string k(key);
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (k == "esc" || k == "back") k = "escape";
    if (k == "enter") k = "return";
    return k;
}

// Records an edge only when the level changes, so a repeated down event for a key already down is
// no new press.
void Feed(ButtonState& b, bool down) {
    if (down && !b.fed) b.pressedFed = true;
    if (!down && b.fed) b.releasedFed = true;
    b.fed = down;
}

// For a tap within one frame, down, up and held are all true now and all false after the next
// latch. Clearing the edges here keeps a press from showing for two frames.
void Latch(ButtonState& b) {
    b.down = b.pressedFed;
    b.up = b.releasedFed;
    // A press and release inside one frame shows as held for that frame.
    b.held = b.fed || (b.pressedFed && b.releasedFed);
    b.pressedFed = b.releasedFed = false;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && State().pointer[button].down;
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && State().pointer[button].held;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && State().pointer[button].up;
}
Vector2 Input::mousePosition() {
    return State().position;
}

// Names are case-sensitive here, unlike keys. A pointer move of 25 pixels reads as 2.5, and an
// axis that was not set reads 0.
float Input::GetAxis(std::string_view name) {
    InputState& s = State();
    if (s.held) return 0.0f;
    if (name == "Mouse X") return s.motion.x / kPixelsPerAxisUnit;
    if (name == "Mouse Y") return s.motion.y / kPixelsPerAxisUnit;
    if (name == "Mouse ScrollWheel") return s.scroll;
    auto it = s.axes.find(std::string(name));
    return it == s.axes.end() ? 0.0f : it->second;
}

namespace {
/// True for the keys a held game still hears: those of the back key (the covering panel's own).
bool PassesHold(const std::string& name) {
    for (const InputBinding& b : InputBindings::Of(InputAction::Back).bindings)
        if (b.control == name) return true;
    return false;
}

/// The key's state this frame, or null when it has none or the game's input is held from it.
const ButtonState* KeyState(std::string_view key) {
    const std::string name = Normalise(key);
    // The hold filters reads, not the latch: a key pressed during a hold and still down when it
    // ends reads as held, but without a down edge.
    if (State().held && !PassesHold(name)) return nullptr;
    // Looks up with find so that asking about a key that was not fed adds no entry.
    auto it = State().keys.find(name);
    return it == State().keys.end() ? nullptr : &it->second;
}
}  // namespace

bool Input::GetKeyDown(std::string_view key) {
    const ButtonState* b = KeyState(key);
    return b && b->down;
}
bool Input::GetKey(std::string_view key) {
    const ButtonState* b = KeyState(key);
    return b && b->held;
}
bool Input::GetKeyUp(std::string_view key) {
    const ButtonState* b = KeyState(key);
    return b && b->up;
}
bool Input::anyKeyDown() {
    for (const auto& [name, b] : State().keys) {
        if (b.down && (!State().held || PassesHold(name))) return true;
    }
    return State().pointer[0].down;
}

void Input::FeedPointerPosition(Vector2 p) {
    State().fedPosition = p;
}
void Input::FeedPointerMotion(Vector2 pixels) {
    State().fedPosition = State().fedPosition + pixels;
}
void Input::FeedPointerButton(int button, bool down) {
    if (button >= 0 && button < 3) Feed(State().pointer[button], down);
}
void Input::FeedScroll(float amount) {
    State().fedScroll += amount;
}
void Input::FeedKey(std::string_view key, bool down) {
    Feed(State().keys[Normalise(key)], down);
}
void Input::SetAxis(std::string_view name, float value) {
    State().axes[std::string(name)] = value;
}

// The buttons must be latched before the motion is worked out, since the touch case below tests
// this frame's down edge.
void Input::BeginFrame() {
    InputState& s = State();
    for (ButtonState& b : s.pointer) Latch(b);
    for (auto& [name, b] : s.keys) Latch(b);
    s.lastPosition = s.havePosition ? s.position : s.fedPosition;
    s.position = s.fedPosition;
    s.havePosition = true;
    s.motion = s.position - s.lastPosition;
    // A touch screen has no pointer between touches: a finger landing is not a move from where
    // the last touch ended, or every new touch would fling whatever follows the motion.
    if (!s.mousePresent && s.pointer[0].down) s.motion = Vector2{};
    s.scroll = s.fedScroll;
    s.fedScroll = 0.0f;
    // A copy: a listener may add or remove listeners.
    auto listeners = Listeners().list;
    // A listener removed by an earlier one still runs this frame, and one added here first runs
    // next frame.
    for (const auto& [id, listener] : listeners) listener();
}

// Screen size and mouse presence are carried over; keys, axes, the hold and pending vibration are
// dropped.
void Input::Reset() {
    Vector2 screen = State().screen;
    bool mouse = State().mousePresent;
    State() = InputState{};
    Cursor::lockState = CursorLockMode::None;
    Cursor::visible = true;
    State().screen = screen;
    State().mousePresent = mouse;
}

void Input::HoldGameInput(bool held) {
    State().held = held;
}
bool Input::gameInputHeld() {
    return State().held;
}

void Input::Vibrate(float seconds) {
    // Written as a negated test so that NaN is turned away along with zero and negative values.
    if (!(seconds > 0.0f)) return;
    State().pendingVibration += seconds;
    ++State().vibrationRequests;
    Log::Info("Input: vibrate " + std::to_string(seconds) + " s");
}

float Input::TakeVibration() {
    return std::exchange(State().pendingVibration, 0.0f);
}

int Input::vibrationRequests() {
    return State().vibrationRequests;
}

Vector2 Input::screenSize() {
    return State().screen;
}
void Input::SetScreenSize(Vector2 size) {
    State().screen = size;
}

bool Input::mousePresent() {
    return State().mousePresent;
}
void Input::SetMousePresent(bool present) {
    State().mousePresent = present;
}

int Input::AddLatchListener(std::function<void()> listener) {
    LatchListeners& l = Listeners();
    // Ids start at 1 and are not reused, so removing one twice does nothing the second time.
    int id = l.nextId++;
    l.list.emplace_back(id, std::move(listener));
    return id;
}
void Input::RemoveLatchListener(int id) {
    auto& list = Listeners().list;
    list.erase(
        std::remove_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; }),
        list.end());
}

}  // namespace gw
