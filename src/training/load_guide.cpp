/*
 * Each frame the bucket's fill object and load count are read afresh and turned into arrow
 * visibility and a progress text. No state is kept here, so a reset of the bucket's count shows on
 * the next update.
 */
#include "training/load_guide.h"

#include <string>

#include "platform/core/game_object.h"
#include "training/digging.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

Digging* LoadGuide::Bucket() {
    return lesson::ChosenBucket(digging);
}

void LoadGuide::Update() {
    Digging* bucket = Bucket();
    if (!bucket) return;
    bool loaded = bucket->gravelFillObj && bucket->gravelFillObj->activeSelf();
    bool filled = bucket->gravelFillCount >= loadsToFill;
    auto show = [](const Ref<GameObject>& arrow, bool shown) {
        if (arrow && arrow->activeSelf() != shown) arrow->SetActive(shown);
    };
    show(heapArrow, !loaded && !filled);
    if (GameController* controller = lesson::Controller()) {
        // Capped for display: with loadsToFill 3, a count of 4 still reads "3 of 3".
        const int done = bucket->gravelFillCount < loadsToFill ? bucket->gravelFillCount : loadsToFill;
        controller->ShowProgress("Loads in the truck: " + std::to_string(done) + " of " +
                                 std::to_string(loadsToFill));
    }
    for (const Ref<GameObject>& arrow : truckArrows) {
        // With showTruckArrows off, a loaded bucket leaves these arrows as they are; an empty one
        // hides them either way.
        if (!loaded)
            show(arrow, false);
        else if (showTruckArrows)
            show(arrow, true);
    }
}

}  // namespace gw
