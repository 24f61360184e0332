#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The worker's marker ray for the road construction controller, looking forward up to 5 m:
/// offers picking up a marker and planting the carried one on an empty marker point, and carries
/// out the controller's pick and drop requests on whatever is in front.
class RayCharacter2 : public Behaviour {
public:
    Ref<GameObject> PickButton;
    Ref<GameObject> DropButton;
    Ref<GameObject> Hand;           ///< where the carried marker is held
    Ref<GameObject> currentMarker;  ///< the marker carried; none when empty-handed

    void FixedUpdate() override { RayCheck(); }
    /// One look ahead, with the requests served (every physics step).
    void RayCheck();
};

}  // namespace gw
