#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace gw {

/// Shows one of the loading screen's animated icons: the direct children tagged "AnimatedIcon",
/// of which the one at LoadedAnimationIndex is active and the others inactive.
class LoadingAnimationSelector : public Behaviour {
public:
    std::vector<std::string> names;  ///< the tagged children's names, rebuilt every frame
    int LoadedAnimationIndex = 0;    ///< which tagged child to show

    void Update() override;
    /// Destroys at once every tagged child but the chosen one (run when preparing the scene); the
    /// chosen one becomes index 0.
    void Finalize();
};

}  // namespace gw
