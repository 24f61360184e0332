/*
 * Passes guidance along: a matching collider hides this arrow's object and then shows the next, if
 * one is set.
 */
#include "construction/arrow_controller.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace gw {

void ArrowController::OnTriggerEnter(Collider& other) {
    const GameObject* guided = other.gameObject();
    if (!guided->CompareTag("Chain") && !guided->CompareTag("Cylinder")) return;
    gameObject()->SetActive(false);
    if (NextArrow) NextArrow->SetActive(true);
}

}  // namespace gw
