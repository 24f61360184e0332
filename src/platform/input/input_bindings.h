#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

/// What the player does, whatever key or button does it. Components ask for an action rather than
/// a key, and texts name an action (`{key:BoomUp}`), so the key shown is always the key bound.
enum class InputAction {
    DriveForward,  ///< drive or walk forwards
    DriveBack,
    DriveLeft,
    DriveRight,
    BoomUp,
    BoomDown,
    SwingLeft,
    SwingRight,
    StickOut,
    StickIn,
    BucketOpen,
    BucketCurl,
    BodyUp,  ///< a tipper truck's body
    BodyDown,
    RipperDown,  ///< the leveler: lowers the ripper and lifts the blade
    BladeDown,   ///< the leveler: lowers the blade and lifts the ripper
    ToolOn,      ///< drill or blade on
    ToolOff,
    Engine,        ///< start the engine
    WorkControls,  ///< the machine's arm or tool controls (and back to driving in a lesson)
    DriveControls,  ///< back to driving from the work controls
    GetInOut,       ///< get into or out of a machine
    Camera,         ///< the next camera
    LessonAction,   ///< the button a lesson shows (fit, done, drop...)
    Use,            ///< on foot: pick up, drop, explode
    GoalAgain,      ///< show the goal again
    Reset,          ///< back to the start of the lesson
    ShowPrevious,   ///< the showroom's previous exhibit
    ShowNext,
    NextJoint,  ///< the showroom: the exhibit's next joint
    JointUp,    ///< the showroom: turns the chosen joint
    JointDown,
    Back,           ///< the back key
};

/// Where a binding comes from.
enum class InputDevice { Keyboard, Gamepad };

/// One key or gamepad button that does an action; `control` is the name Input knows it by
/// ("w", "up", "space", "joystick button 0").
struct InputBinding {
    InputDevice device = InputDevice::Keyboard;
    std::string control;
    bool operator==(const InputBinding&) const = default;
};

/// An action, its name in scene files and texts ("BoomUp"), what it does in words, and every
/// binding that does it, the first of each device the one texts show.
struct ActionBindings {
    InputAction action;
    std::string name;
    std::string description;
    std::vector<InputBinding> bindings;
};

/// The game's one table of controls. Components read keys from here, and texts name actions:
/// `{key:NAME}` shows the first keyboard binding of action NAME ("W", "Up", "Space") and
/// `{pad:NAME}` its first gamepad button ("A", "LB"); Text shows them substituted.
class InputBindings {
public:
    /// Every action with its bindings, in the order of InputAction.
    static const std::vector<ActionBindings>& All();
    static const ActionBindings& Of(InputAction action);
    /// The action of a name as scene files and texts write it; none for an unknown name.
    static std::optional<InputAction> Find(std::string_view name);

    /// Replaces an action's bindings (the base of rebinding) and puts every action back as shipped.
    static void SetBindings(InputAction action, std::vector<InputBinding> bindings);
    static void ResetToDefaults();

    /// Held, pressed this frame, released this frame: by any of the action's bindings.
    static bool Held(InputAction action);
    static bool Pressed(InputAction action);
    static bool Released(InputAction action);

    /// The label of an action's first binding of `device` ("W", "Space", "A"); empty when none.
    static std::string Label(InputAction action, InputDevice device = InputDevice::Keyboard);
    /// How a key or button Input knows reads on screen: "w" "W", "up" "Up", "space" "Space",
    /// "left shift" "Left Shift", "escape" "Esc", "joystick button 0" "A".
    static std::string ControlLabel(std::string_view control);

    /// `text` with every `{key:NAME}` and `{pad:NAME}` replaced by its label. A placeholder of an
    /// unknown action, or of one with no binding of that device, stays as written so the fault
    /// shows.
    static std::string Substitute(std::string_view text);
};

}  // namespace gw
