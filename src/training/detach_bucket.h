#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "training/lesson_support.h"

namespace gw {

class GameObject;

/// The bucket's set-down place in the trench-box lesson: both markers ("ColOne", "ColTwo") staying
/// in its volume offer the detach button, which takes the bucket off and starts the lifting step.
class DetachBucket : public Behaviour {
public:
    Ref<GameObject> DummyBucket;      ///< the bucket shown set down
    Ref<GameObject> Parking;          ///< kept for the scene; read by nothing
    Ref<GameObject> DetachBucketBtn;  ///< the detach button
    Ref<GameObject> BoxTriggerObj;    ///< the trench box's pick-up marker
    bool ColissionOne = false;        ///< "ColOne" is in the volume
    bool ColissionTwo = false;        ///< "ColTwo" is in the volume
    int MatIndex = 0;                 ///< which material of this object's renderer is the marker

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// The detach button: the bucket comes off, the lifting volume goes on, this place hides.
    void DetachBucketNow();

private:
    lesson::TwoPoints Points();
};

}  // namespace gw
