#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// Clips its object's subtree to the object's rectangle while enabled: what lies outside is neither
/// drawn nor hit by the pointer, so a child scrolled out of a view cannot be clicked. Masks nest
/// (a child is clipped by every enabled mask above it). The object's own graphics are inside it.
class RectMask : public Behaviour {
public:
    /// Switches the clipping on or off (the component's enabled flag), for scripts and buttons.
    void SetMasking(bool on) { SetEnabled(on); }
};

}  // namespace gw
