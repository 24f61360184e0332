/*
 * Calls configurable callbacks when an object with the chosen tag touches this one. Triggers and
 * collisions work independently, each with its own flag that blocks repeats until a delayed reset
 * 3 s later.
 */
#include "training/collision_and_trigger_handler.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace gw {

namespace {
constexpr float kRearmDelay = 3.0f;
}

void CollisionAndTriggerHandler::OnTriggerEnter(Collider& other) {
    if (!isTriggerToBeCalled || !other.gameObject()->CompareTag(comparingTag)) return;
    // Lowered before the callback runs, so a contact arising from within it is ignored.
    isTriggerToBeCalled = false;
    Invoke("resetTriggerBool", kRearmDelay);
    triggerCallBack.Invoke();
    // Removes only this component, not its object, and with it the collision half too.
    if (isDestroyAfterTrigger) Destroy(this);
}

void CollisionAndTriggerHandler::OnCollisionEnter(Collision& collision) {
    GameObject* other = collision.gameObject();
    // The collision may come without a game object, so that is tested before the tag.
    if (!isCollisionToBeCalled || !other || !other->CompareTag(comparingTag)) return;
    isCollisionToBeCalled = false;
    collisionCallBack.Invoke();
    Invoke("resetColliderBool", kRearmDelay);
    if (isDestroyAfterCollision) Destroy(this);
}

void CollisionAndTriggerHandler::resetTriggerBool() {
    isTriggerToBeCalled = true;
}

void CollisionAndTriggerHandler::resetColliderBool() {
    isCollisionToBeCalled = true;
}

}  // namespace gw
