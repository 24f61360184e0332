/*
 * Carries loads by re-parenting them to this object and switches markers and buttons to match.
 * Trigger entries attach a load or offer the drop; the button methods then complete the level or
 * announce the task.
 */
#include "training/lift_box.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "training/game_controller.h"
#include "training/lesson_support.h"

namespace gw {

void LiftBox::Start() {
    lesson::Show(DropTrenchBoxBtn, false);
    lesson::Show(DummyTrenchBox, false);
    lesson::Show(DummyTrenchBoxTrigger, false);
    lesson::Show(AttachCylinderBtn, false);
}

void LiftBox::OnTriggerEnter(Collider& other) {
    // Any child blocks the box, a carried cylinder included, and the box itself does so after its
    // own pick-up.
    if (lesson::HasTag(other, "Box") && transform()->childCount() == 0 && TrenchBox) {
        TrenchBox->transform()->SetParent(transform(), true);
        lesson::Show(BoxTriggerObj, false);
        lesson::Show(DummyTrenchBox, true);
        lesson::Show(DummyTrenchBoxTrigger, true);
    }
    if (lesson::HasTag(other, "DummyBox")) lesson::Show(DropTrenchBoxBtn, true);
    if (lesson::HasTag(other, "Cylinder") && CylinderObj)
        CylinderObj->transform()->SetParent(transform(), true);
}

void LiftBox::OnTriggerExit(Collider& other) {
    if (lesson::HasTag(other, "DummyBox")) lesson::Show(DropTrenchBoxBtn, false);
}

void LiftBox::DropTrenchBox() {
    lesson::Flash();
    // Hidden, not detached: a carried box stays a child here, so childCount keeps refusing another
    // pick-up.
    lesson::Show(TrenchBox, false);
    lesson::Show(DummyTrenchBox, false);
    if (GameController* controller = lesson::Controller()) controller->GameComplete();
}

void LiftBox::AttachCylinder() {
    lesson::Show(AttachCylinderBtn, false);
    lesson::Flash();
    lesson::Say("Move This Object To The Point. Don't Touch Obstacles.");
}

}  // namespace gw
