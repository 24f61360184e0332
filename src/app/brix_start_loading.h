#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace gw {

/// The splash screen's starter: loads SceneToLoad directly, AnimationTime + 0.2 s after it starts.
class BRIXStartLoading : public Behaviour {
public:
    std::string SceneToLoad = "MainMenu";
    float AnimationTime = 1.0f;  ///< seconds the splash animation plays

    void Start() override;
    void StartLoading();
};

}  // namespace gw
