/*
 * Maps game actions to named keyboard and gamepad controls, and turns those controls into text for
 * prompts. One table, filled from Defaults on first use, is shared by everything here; SetBindings
 * and ResetToDefaults change it. Held, Pressed and Released look up an action's controls and ask
 * Input about each in turn, so they follow its per-frame latch and its hold. Substitute goes from
 * text to action to label by way of Find, Label and ControlLabel.
 */
#include "platform/input/input_bindings.h"

#include <cctype>

#include "platform/input/input.h"

namespace gw {

namespace {

InputBinding Key(std::string control) {
    return {InputDevice::Keyboard, std::move(control)};
}
InputBinding Pad(std::string control) {
    return {InputDevice::Gamepad, std::move(control)};
}

// Gamepad buttons as the frontend feeds them (an Xbox-style layout).
const char* const kPadA = "joystick button 0";
const char* const kPadB = "joystick button 1";
const char* const kPadX = "joystick button 2";
const char* const kPadY = "joystick button 3";
const char* const kPadLB = "joystick button 4";
const char* const kPadBack = "joystick button 6";

// Rows must stand in the order of the InputAction values, because Of and SetBindings use the value
// as an index. A row out of place would give one action another's controls.
std::vector<ActionBindings> Defaults() {
    using A = InputAction;
    // Controls may repeat across rows, and nothing here picks a winner: "e" counts as pressed for
    // Engine, GetInOut and ShowNext together, so the caller decides which action applies. Within a
    // row order matters too, as Label shows the first binding of a device.
    return {
        {A::DriveForward, "DriveForward", "drive or walk forwards", {Key("w"), Key("up")}},
        {A::DriveBack, "DriveBack", "drive or walk backwards", {Key("s"), Key("down")}},
        {A::DriveLeft, "DriveLeft", "turn or walk left", {Key("a"), Key("left")}},
        {A::DriveRight, "DriveRight", "turn or walk right", {Key("d"), Key("right")}},
        {A::BoomUp, "BoomUp", "boom up", {Key("i")}},
        {A::BoomDown, "BoomDown", "boom down", {Key("k")}},
        {A::SwingLeft, "SwingLeft", "swing left", {Key("j")}},
        {A::SwingRight, "SwingRight", "swing right", {Key("l")}},
        {A::StickOut, "StickOut", "stick out", {Key("up")}},
        {A::StickIn, "StickIn", "stick in", {Key("down")}},
        {A::BucketOpen, "BucketOpen", "bucket open", {Key("left")}},
        {A::BucketCurl, "BucketCurl", "bucket curl", {Key("right")}},
        {A::BodyUp, "BodyUp", "tip the body up", {Key("i")}},
        {A::BodyDown, "BodyDown", "tip the body down", {Key("k")}},
        {A::RipperDown, "RipperDown", "lower the ripper, lift the blade", {Key("j")}},
        {A::BladeDown, "BladeDown", "lower the blade, lift the ripper", {Key("l")}},
        {A::ToolOn, "ToolOn", "drill or blade on", {Key("space"), Pad(kPadA)}},
        {A::ToolOff, "ToolOff", "drill or blade off", {Key("x"), Pad(kPadY)}},
        {A::Engine, "Engine", "start the engine", {Key("e"), Pad(kPadA)}},
        {A::WorkControls, "WorkControls", "work controls (arm or tool)", {Key("f"), Pad(kPadX)}},
        {A::DriveControls, "DriveControls", "back to driving", {Key("q"), Pad(kPadB)}},
        {A::GetInOut, "GetInOut", "get in or out", {Key("e"), Pad(kPadLB)}},
        {A::Camera, "Camera", "next camera", {Key("c"), Pad(kPadY)}},
        {A::LessonAction, "LessonAction", "the lesson's button", {Key("space"), Pad(kPadB)}},
        {A::Use, "Use", "pick up, drop, explode", {Key("space"), Pad(kPadA)}},
        {A::GoalAgain, "GoalAgain", "the goal again", {Key("h")}},
        {A::Reset, "Reset", "back to the start", {Key("r")}},
        {A::ShowPrevious, "ShowPrevious", "the previous exhibit", {Key("q")}},
        {A::ShowNext, "ShowNext", "the next exhibit", {Key("e")}},
        {A::NextJoint, "NextJoint", "the exhibit's next joint", {Key("t")}},
        {A::JointUp, "JointUp", "turn the joint", {Key("r")}},
        {A::JointDown, "JointDown", "turn the joint back", {Key("f")}},
        {A::Back, "Back", "back", {Key("escape"), Pad(kPadBack)}},
    };
}

std::vector<ActionBindings>& Table() {
    static std::vector<ActionBindings> table = Defaults();
    return table;
}

// True when at least one control passes the test; an action with no bindings gives false.
template <typename Test>
bool AnyBinding(InputAction action, Test test) {
    for (const InputBinding& binding : InputBindings::Of(action).bindings) {
        if (test(binding.control)) return true;
    }
    return false;
}

}  // namespace

const std::vector<ActionBindings>& InputBindings::All() {
    return Table();
}

// The reference points into the shared table. It sees later SetBindings calls, but must not be
// kept across ResetToDefaults, which replaces the rows.
const ActionBindings& InputBindings::Of(InputAction action) {
    return Table()[static_cast<std::size_t>(action)];
}

// Matches the short name exactly, including case, and not the description: "Camera" is found,
// "camera" and "next camera" are not.
std::optional<InputAction> InputBindings::Find(std::string_view name) {
    for (const ActionBindings& entry : Table()) {
        if (entry.name == name) return entry.action;
    }
    return std::nullopt;
}

// Replaces the action's whole list, for keyboard and gamepad alike; an empty list leaves the
// action without controls.
void InputBindings::SetBindings(InputAction action, std::vector<InputBinding> bindings) {
    Table()[static_cast<std::size_t>(action)].bindings = std::move(bindings);
}

void InputBindings::ResetToDefaults() {
    Table() = Defaults();
}

bool InputBindings::Held(InputAction action) {
    return AnyBinding(action, [](const std::string& c) { return Input::GetKey(c); });
}

bool InputBindings::Pressed(InputAction action) {
    return AnyBinding(action, [](const std::string& c) { return Input::GetKeyDown(c); });
}

// Looks at each control by itself: with "w" and "up" both down, letting go of "w" makes
// DriveForward released while Held is still true.
bool InputBindings::Released(InputAction action) {
    return AnyBinding(action, [](const std::string& c) { return Input::GetKeyUp(c); });
}

// Empty when the device has no binding for the action, which Substitute takes as a sign to leave
// the text alone. DriveForward on the keyboard gives "W", from its first key.
std::string InputBindings::Label(InputAction action, InputDevice device) {
    for (const InputBinding& binding : Of(action).bindings) {
        if (binding.device == device) return ControlLabel(binding.control);
    }
    return {};
}

// Named controls are compared exactly, so "joystick button 4" gives "LB"; anything not in the list
// falls through to plain capitalising.
std::string InputBindings::ControlLabel(std::string_view control) {
    static const std::vector<std::pair<std::string_view, std::string_view>> kNamed = {
        {"escape", "Esc"},
        {"return", "Enter"},
        {"keypad enter", "Enter"},
        {"joystick button 0", "A"},
        {"joystick button 1", "B"},
        {"joystick button 2", "X"},
        {"joystick button 3", "Y"},
        {"joystick button 4", "LB"},
        {"joystick button 5", "RB"},
        {"joystick button 6", "Back"},
        {"joystick button 7", "Start"},
        {"joystick button 8", "Left stick"},
        {"joystick button 9", "Right stick"},
        {"joystick up", "D-pad up"},
        {"joystick down", "D-pad down"},
        {"joystick left", "D-pad left"},
        {"joystick right", "D-pad right"},
    };
    for (const auto& [name, label] : kNamed) {
        if (control == name) return std::string(label);
    }
    // Every word capitalised: "w" "W", "up" "Up", "left shift" "Left Shift", "f1" "F1".
    std::string label(control);
    bool wordStart = true;
    for (char& c : label) {
        if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A space makes the next character a word start, so "left shift" has its "l" and "s"
        // raised.
        wordStart = c == ' ';
    }
    return label;
}

// Replaces {key:Name} and {pad:Name} with the control's label: "Press {key:Camera}" becomes "Press
// C" under the default bindings. Braces that do not resolve stay as written, so ordinary text in
// braces survives.
std::string InputBindings::Substitute(std::string_view text) {
    if (text.find('{') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t open = text.find('{', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open);
        // An unclosed brace ends the search, and the append after the loop copies the rest
        // unchanged.
        if (close == std::string_view::npos) break;
        // The search back from the closing brace finds at worst the brace already found, so open
        // stays at or after at and the substr length below cannot wrap.
        open = text.rfind('{', close);  // the innermost brace: "{{key:Camera}}" shows "{C}"
        out.append(text.substr(at, open - at));
        const std::string_view inside = text.substr(open + 1, close - open - 1);
        std::string label;
        const std::size_t colon = inside.find(':');
        if (colon != std::string_view::npos) {
            const std::string_view kind = inside.substr(0, colon);
            const std::optional<InputAction> action = Find(inside.substr(colon + 1));
            if (action && (kind == "key" || kind == "pad")) {
                label = Label(*action, kind == "key" ? InputDevice::Keyboard : InputDevice::Gamepad);
            }
        }
        // Covers a missing colon, an unknown kind or action, and an action without a binding for
        // that device: {pad:BoomUp} stays as it is by default.
        if (label.empty())
            out.append(text.substr(open, close - open + 1));
        else
            out += label;
        // Continues after the closing brace in the source text, so an inserted label is not itself
        // scanned for braces.
        at = close + 1;
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace gw
