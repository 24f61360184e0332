#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class CollectObjects;
class GameObject;
class Transform;

/// The guidance arrow of a lesson with many goals: it stands `height` metres over the first shown
/// object under `goals` (the next coin, the next loose item) and goes once none is left. In a hook
/// lesson (`whileHookEmpty`) it shows only while the hook carries nothing, and `dropArrow` only while
/// the hook carries something.
class GoalArrow : public Behaviour {
public:
    Ref<GameObject> arrow;        ///< the arrow that moves from goal to goal
    Ref<Transform> goals;         ///< the goals' parent
    float height = 2.0f;          ///< metres over the goal's origin
    bool whileHookEmpty = false;  ///< a hook lesson: the arrow waits while a load hangs from the hook
    Ref<GameObject> dropArrow;    ///< over the drop place: shown while a load hangs from the hook
    Ref<CollectObjects> hook;     ///< the hook's; none: the one on the controller's chosen vehicle

    void Update() override;

private:
    bool Carrying();
};

}  // namespace gw
