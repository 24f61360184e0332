#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class CollectObjects;
class GameObject;
class Text;
class Transform;

/// The guidance of a lesson with many goals. Its arrow stands `height` metres over the first shown
/// object under `goals` (the next coin, the next loose item) and goes once none is left. In a hook
/// lesson (`whileHookEmpty`) it shows only while the hook carries nothing, and `dropArrow` only while
/// the hook carries something. A load's arrow stands over its middle.
///
/// `hint`, a line on the HUD (its parent is shown only while it has something to say), names the
/// one step under way: the engine first, then the arm (`armHint`, in an arm lesson; `driveHint` back
/// to driving in a driving lesson whose arm controls are up), then the way
/// to the next goal (`findHint`), lowering the hook once it is over that goal (`lowerHint`),
/// carrying the load to the drop place (`carryHint`) and dropping it once `dropButton` shows
/// (`dropHint`). In a driving lesson with `turnLeftHint` and `turnRightHint`, the way to the next
/// goal is the turn towards it while it lies more than `aheadAngle` off the machine's heading, and
/// `findHint` once it lies ahead. Nothing once every goal is done.
class GoalArrow : public Behaviour {
public:
    Ref<GameObject> arrow;        ///< the arrow that moves from goal to goal
    Ref<Transform> goals;         ///< the goals' parent
    float height = 2.0f;          ///< metres over the goal's origin
    bool whileHookEmpty = false;  ///< a hook lesson: the arrow waits while a load hangs from the hook
    Ref<GameObject> dropArrow;    ///< over the drop place: shown while a load hangs from the hook
    Ref<CollectObjects> hook;     ///< the hook's; none: the one on the controller's chosen vehicle

    Ref<Text> hint;               ///< the step line
    std::string engineHint = "Start the engine ({key:Engine}).";
    std::string armHint;          ///< empty: a driving lesson, no arm step
    std::string driveHint;        ///< a driving lesson: the arm controls are up, back to driving
    std::string findHint;
    std::string lowerHint;        ///< empty: no lowering step
    std::string carryHint;
    std::string dropHint;
    Ref<GameObject> dropButton;   ///< shown while the load is over the drop place
    std::string turnLeftHint;     ///< empty: no turns named
    std::string turnRightHint;
    float aheadAngle = 12.0f;     ///< degrees off the heading within which a goal lies ahead

    void Update() override;

private:
    bool Carrying();
    /// The hook, lowered straight down, would meet `goal`.
    bool HookOver(const Transform& goal) const;
    void Say(const std::string& step);
    /// The way to `goal` from the chosen machine: the turn towards it, or `findHint` when it is ahead.
    const std::string& Way(const Transform& goal) const;
};

}  // namespace gw
