#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/pointer_handler.h"

namespace gw {

class Graphic;

/// What a control shows.
enum class SelectionState {
    Normal,
    Highlighted,  ///< a mouse hovers over it (and no other control holds the press)
    Pressed,      ///< the press began on it, is held, and the pointer is over it
    Disabled      ///< not interactable
};

enum class SelectableTransition {
    None,      ///< the target graphic keeps its colour
    ColorTint  ///< the state's colour multiplies the target graphic's colour
};

template <>
struct EnumNames<SelectableTransition> {
    static std::vector<std::string> Get() { return {"None", "ColorTint"}; }
};

/// Base of the controls: the interactable flag, the state colours and the pointer handling shared by
/// Button, Toggle, Slider and Dropdown. The state is worked out by the EventSystem each frame and
/// its colour laid over the target graphic (the first Graphic of the object when none is set).
class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnEnable() override;
    void OnDisable() override;

    /// The own flag and every CanvasGroup above.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    SelectionState currentState() const;
    /// The graphic the transition colours: targetGraphic, or the first Graphic on this object.
    Graphic* GetTargetGraphic() const;
    /// Applies the current state's colour, and whatever else the control shows (a toggle's
    /// checkmark, a slider's fill). Runs every frame once the pointer is routed.
    virtual void RefreshVisuals();

    bool AcceptsPointer() const override { return isActiveAndEnabled() && IsInteractable(); }
};

}  // namespace gw
