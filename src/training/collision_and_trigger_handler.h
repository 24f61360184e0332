#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/reflect/action_list.h"

namespace gw {

/// Turns a trigger entry or a collision of an object with the compared tag into a scene event. Each
/// event fires at most once per 3 s (its flag is cleared and set again 3 s later), and only once
/// when the component destroys itself after it (the object stays).
class CollisionAndTriggerHandler : public Behaviour {
public:
    std::string comparingTag = "PlayerCar";  ///< tag of the object that fires the events
    bool isCollisionToBeCalled = false;      ///< the collision event is armed
    bool isDestroyAfterCollision = false;    ///< remove this component after the collision event
    ActionList collisionCallBack;            ///< the collision event
    bool isTriggerToBeCalled = false;        ///< the trigger event is armed
    bool isDestroyAfterTrigger = false;      ///< remove this component after the trigger event
    ActionList triggerCallBack;              ///< the trigger event

    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;

    /// Arms the trigger event again.
    void resetTriggerBool();
    /// Arms the collision event again.
    void resetColliderBool();
};

}  // namespace gw
