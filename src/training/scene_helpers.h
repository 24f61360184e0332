#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Text;

/// A keyboard key and a game-controller button for an on-screen button: pressing either while the
/// button is shown (its object active, the button interactable) clicks it. With `action` set (an
/// InputBindings name such as "Camera") the action's bindings do it instead of key and gamepadButton.
class ButtonKey : public Behaviour {
public:
    std::string action;
    std::string key;            ///< a key name as Input knows it ("e", "space", "tab"); empty: none
    std::string gamepadButton;  ///< e.g. "joystick button 0" (A); empty: none

    void Update() override;
};

/// Switches lesson objects from a scene event (a button, a trigger's event): Show activates every
/// object of `show` and deactivates every object of `hide`.
class ShowObjects : public Behaviour {
public:
    std::vector<Ref<GameObject>> show;
    std::vector<Ref<GameObject>> hide;

    void Show();
};

/// The lesson's name on the HUD: at start it writes the title of the training controller's lesson
/// (`titles`, by lesson number) into `title`.
class LessonTitle : public Behaviour {
public:
    std::vector<std::string> titles;  ///< by lesson number from 0
    Ref<Text> title;                  ///< none: the Text on this object

    void Start() override;
};

/// Shows material `source` of its object's renderer: each frame that material's colour becomes the
/// first material's, the one a primitive is drawn with (a marker a lesson paints by another index).
class ShowMaterial : public Behaviour {
public:
    int source = 1;

    void LateUpdate() override;
};

/// Registers ButtonKey, ShowObjects, LessonTitle and ShowMaterial. Called by RegisterTrainingTypes.
void RegisterSceneHelperTypes();

}  // namespace gw
