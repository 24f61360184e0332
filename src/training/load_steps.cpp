/*
 * Each frame one if-chain picks a single hint from the bucket's and the controller's state; the
 * first condition that holds wins, and step_line writes the result. No earlier step is remembered,
 * so an empty bucket that closes again goes straight back to openHint. ResetLesson clears the
 * count and the pour flag that the chain reads.
 */
#include "training/load_steps.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "training/digging.h"
#include "training/excavator_controlls_digging.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"
#include "training/step_line.h"

namespace gw {

namespace {
// Looks at the whole hierarchy, so a button under an inactive parent counts as not shown.
bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}
bool OpenFully(const Digging& bucket) {
    return bucket.ExCD && Digging::OnOpenStop(bucket.ExCD->handX);
}
}  // namespace

Digging* LoadSteps::Bucket() {
    return lesson::ChosenBucket(digging);
}

void LoadSteps::Update() {
    Digging* bucket = Bucket();
    const GameController* controller = lesson::Controller();
    if (!hint || !bucket || !controller) return;
    const Transform& volume = *bucket->transform();
    std::string step;
    // A full count outranks every other step: at 3 of 3 the line keeps pourHint while loadGravel
    // is set, then goes empty.
    if (bucket->gravelFillCount >= loads) {
        step = bucket->loadGravel ? pourHint : "";
    } else if (Shown(controller->StartEngineBtn)) {
        step = engineHint;
    } else if (!Shown(controller->ExcavatorControl1)) {
        step = armHint;
    } else if (bucket->loadGravel) {
        step = pourHint;
    } else if (bucket->Loaded()) {
        // It pours only held open on its stop.
        if (!truck || !step_line::Over(volume, *truck, true))
            step = carryHint;
        else
            step = OpenFully(*bucket) ? dropHint : openHint;
    } else if (!OpenFully(*bucket)) {
        step = openHint;
    } else {
        // Unlike the truck test, this one also accepts rays from near the bucket's sides and hits
        // on the heap's children.
        step = heap && step_line::Over(volume, *heap) ? lowerHint : findHint;
    }
    step_line::Say(hint.Get(), step);
}

void LoadSteps::ResetLesson() {
    Digging* bucket = Bucket();
    if (!bucket) return;
    bucket->gravelFillCount = 0;
    bucket->once = true;
    bucket->loadGravel = false;
    bucket->updateTaskOnce = false;
    lesson::Show(bucket->gravelFillObj, false);
    lesson::Show(bucket->particleForGravel, false);
    for (const Ref<GameObject>& stage : bucket->gravelStonesFor_L7) lesson::Show(stage, false);
    for (const Ref<GameObject>& stage : bucket->gravelStonesFor_L5) lesson::Show(stage, false);
}

}  // namespace gw
