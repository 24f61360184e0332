#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class AttachHand;
class GameObject;

/// What the bucket and arm targets of the points lesson share: both markers ("ColOne", "ColTwo")
/// staying in the volume colour material `MatIndex` of its renderer met green and show the done
/// button; any collider leaving clears both until the next physics step. The button field is the
/// target's own, after these.
class TwoPointCheck : public Behaviour {
public:
    bool Col1 = false;            ///< cleared at start; nothing else reads it
    bool Col2 = false;            ///< likewise
    bool ColissionOne = false;    ///< "ColOne" is in the volume
    bool ColissionTwo = false;    ///< "ColTwo" is in the volume
    int MatIndex = 0;             ///< which material of this object's renderer is the marker
    Ref<AttachHand> attach_Hand;  ///< the lesson's attachment, whose step objects this switches

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    virtual Ref<GameObject>& DoneButton() = 0;
};

}  // namespace gw
