#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// The cut scene's end: when its object starts, the training gameplay loads through the loading
/// scene. The cut scene activates the object when it has played or is skipped.
class ActivateGamePlay : public Behaviour {
public:
    void Start() override;
};

}  // namespace gw
