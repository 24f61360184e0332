#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// On the walking character, looking forward: offers picking up the mine or marker in front (up to
/// 5 m away) and dropping the carried one on a big rock or a marker point, and carries out the pick
/// and drop requests of the train-track controller's buttons when the thing in front allows it.
/// A request made while nothing suitable is in front waits for a step in which something is.
class RayCharacter : public Behaviour {
public:
    Ref<GameObject> PickButton;
    Ref<GameObject> DropButton;
    Ref<GameObject> Hand;           ///< where a carried item is held
    Ref<GameObject> currentMarker;  ///< the item carried (a mine or a marker); none when empty-handed
    Ref<GameObject> bomb;           ///< the mine seen last while empty-handed
    Ref<GameObject> bigRock;        ///< the big rock offered last as a drop target
    std::string itemName;           ///< tag of what was offered last; emptied by each pick and drop

    void FixedUpdate() override { RayCheck(); }
    /// One look ahead, with the requests served (every physics step).
    void RayCheck();

private:
    /// Offers what `target` allows; returns true when it is something to pick up or drop on.
    bool Offer(GameObject& target);
    void ServePick(GameObject& target);
    void ServeDrop(GameObject& target);
    /// Moves `item` to the world position of `holder` and makes it its child.
    static void Hold(GameObject& item, GameObject& holder);
};

}  // namespace gw
