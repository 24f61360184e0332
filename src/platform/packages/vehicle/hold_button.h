#pragma once

#include "platform/ui/selectable.h"

namespace gw {

/// A control that reports whether it is held down: a pedal or a steering button of the driving
/// controls. Held from the press that began on it until that press ends (wherever the pointer is
/// by then), while it stays interactable and active.
class HoldButton : public Selectable {
public:
    /// True while held (see the class comment).
    bool IsHeld() const;
    /// Holds or releases it as a finger would (tests and tools).
    void Hold(bool held) { m_held = held; }

    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

private:
    bool m_held = false;
};

}  // namespace gw
