/*
 * Picks up the trench box or the cylinder by parenting it to this volume's transform, and sets the
 * box down on its ghost. The trigger callbacks drive the pickup and the drop button. DropTrenchBox
 * then finishes the lesson, either when the box rests or at once if it can't be lowered. PutBack
 * returns the switches to their state before the pickup.
 */
#include "training/lift_box.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "training/game_controller.h"
#include "training/hooked_load.h"
#include "training/lesson_support.h"

namespace gw {

void LiftBox::Start() {
    lesson::Show(DropTrenchBoxBtn, false);
    lesson::Show(DummyTrenchBox, false);
    lesson::Show(DummyTrenchBoxTrigger, false);
    lesson::Show(AttachCylinderBtn, false);
}

void LiftBox::OnTriggerEnter(Collider& other) {
    // The collider only sets off the pickup; what gets parented is TrenchBox. A volume that
    // already has a child takes no box.
    if (lesson::HasTag(other, "Box") && transform()->childCount() == 0 && TrenchBox &&
        HookedLoad::CanTake(TrenchBox.Get())) {
        TrenchBox->transform()->SetParent(transform(), true);
        lesson::Show(BoxTriggerObj, false);
        lesson::Show(DummyTrenchBox, true);
        lesson::Show(DummyTrenchBoxTrigger, true);
    }
    if (lesson::HasTag(other, "DummyBox")) lesson::Show(DropTrenchBoxBtn, true);
    if (lesson::HasTag(other, "Cylinder") && CylinderObj && HookedLoad::CanTake(CylinderObj.Get()))
        CylinderObj->transform()->SetParent(transform(), true);
}

void LiftBox::OnTriggerExit(Collider& other) {
    if (lesson::HasTag(other, "DummyBox")) lesson::Show(DropTrenchBoxBtn, false);
}

void LiftBox::DropTrenchBox() {
    lesson::Flash();
    lesson::Show(DropTrenchBoxBtn, false);
    // The box is lowered onto its ghost's place in front and stays there; the lesson completes
    // once it rests on it.
    Ref<LiftBox> self = this;
    // Holds a Ref and not a bare `this`, because it may run after the volume is gone; it then does
    // nothing. The ghost is hidden only here, since its transform is the target of the lowering.
    auto placed = [self] {
        if (!self) return;
        lesson::Show(self->DummyTrenchBox, false);
        if (GameController* controller = lesson::Controller()) controller->GameComplete();
    };
    if (DummyTrenchBox && HookedLoad::SetDown(TrenchBox.Get(), DummyTrenchBox->transform(), nullptr, placed))
        return;
    // Reached without a ghost or when SetDown refuses: the box just disappears and the lesson
    // completes at once.
    lesson::Show(TrenchBox, false);
    placed();
}

void LiftBox::AttachCylinder() {
    lesson::Show(AttachCylinderBtn, false);
    lesson::Flash();
    lesson::Say("Move This Object To The Point. Don't Touch Obstacles.");
}

void LiftBox::PutBack(GameObject* load) {
    // Null is tested by itself, since an empty TrenchBox would otherwise match a null load. Other
    // loads, such as the cylinder, change nothing here.
    if (!load || load != TrenchBox.Get()) return;
    lesson::Show(BoxTriggerObj, true);
    lesson::Show(DummyTrenchBox, false);
    lesson::Show(DummyTrenchBoxTrigger, false);
    lesson::Show(DropTrenchBoxBtn, false);
}

}  // namespace gw
