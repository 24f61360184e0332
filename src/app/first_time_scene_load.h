#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace gw {

class GameObject;

/// Shows OnLoad on the first visit of the current scene only, across launches: the scene's name
/// is stored as a key once it has been visited. OnLoad waits for its turn: it shows once nothing
/// covers the screen or waits to (ScreenCover::Quiet) and no screen message is up, from the frame
/// after the scene's start.
class FirstTimeSceneLoad : public Behaviour {
public:
    Ref<GameObject> OnLoad;  ///< shown only on the first visit

    void Start() override;

private:
    Routine ShowInTurn();
};

}  // namespace gw
