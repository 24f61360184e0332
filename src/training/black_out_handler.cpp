/*
 * Deactivates its own object without destroying it, so the overlay can be reused.
 */
#include "training/black_out_handler.h"

#include "platform/core/game_object.h"

namespace gw {

void BlackOutHandler::HideBO() {
    gameObject()->SetActive(false);
}

}  // namespace gw
