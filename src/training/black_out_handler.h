#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The full-screen flash overlay: its flash animation ends by hiding the overlay, and activating
/// it again replays the flash from the start.
class BlackOutHandler : public Behaviour {
public:
    /// The flash's end (an animation event).
    void HideBO();
};

}  // namespace gw
