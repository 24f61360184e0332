/*
 * Deactivates one mode's level buttons, skipping empty entries and leaving the title alone.
 */
#include "app/list_containg_training_levels.h"

#include "platform/core/game_object.h"

namespace gw {

void ListContaingTrainingLevels::HideLevel() {
    for (const Ref<GameObject>& level : levels) {
        if (level) level->SetActive(false);
    }
}

}  // namespace gw
