/*
 * Makes the checkpoint and working lesson components known to the type registry by name.
 * RegisterLessonTypes is the way in: it registers the engine and excavator arm types first, then
 * runs the checkpoint group and the working lesson group, once per registry. Two templates hold
 * the field lists that several checks share and return the open registration, so a caller can
 * chain on what only its own type has. The groups share no state but the registry passed to them.
 */
#include "training/lesson_types.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/engine_types.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/mesh_renderer.h"
#include "training/arm_col_check.h"
#include "training/attach_hand.h"
#include "training/coins_collection.h"
#include "training/collect_objects.h"
#include "training/collision_and_trigger_handler.h"
#include "training/detach_bucket.h"
#include "training/digging.h"
#include "training/excavator_arm_types.h"
#include "training/excavator_controlls_digging.h"
#include "training/four_point_check.h"
#include "training/hand_col_check.h"
#include "training/level_checking.h"
#include "training/level_complete.h"
#include "training/level_failed_on_collission.h"
#include "training/lift_box.h"
#include "training/parking_check.h"
#include "training/tyre_placing.h"

namespace gw {

namespace {

// Shared by HandColCheck and ArmColCheck, whose bound fields differ only in the button. The button
// therefore comes in as a member pointer together with its string, and the two must name the same
// field. Check needs all the other members listed here under exactly these names, or the
// instantiation does not compile.
template <class Check>
auto RegisterPointCheck(TypeRegistry& r, const char* name, Ref<GameObject> Check::*button,
                        const char* buttonName) {
    // The type returned here depends on Check, so `template` has to stand before Base; without it
    // the `<` would be parsed as a less-than sign.
    return r.Component<Check>(name)
        .template Base<Behaviour>()
        .Field("Col1", &Check::Col1)
        .Field("Col2", &Check::Col2)
        .Field("ColissionOne", &Check::ColissionOne)
        .Field("ColissionTwo", &Check::ColissionTwo)
        .Field("MatIndex", &Check::MatIndex)
        .Field("attach_Hand", &Check::attach_Hand)
        .Field(buttonName, button)
        .Method("TrainingDone", &Check::TrainingDone);
}

// Shared by LevelChecking and ParkingCheck. LevelChecking declares none of these fields itself but
// inherits them from FourPointCheck. Base names Behaviour and not FourPointCheck, so the inherited
// fields are bound here on each component; a new FourPointCheck field that the registry should
// know has to be added to this list.
template <class Check>
auto RegisterAreaCheck(TypeRegistry& r, const char* name) {
    return r.Component<Check>(name)
        .template Base<Behaviour>()
        .Field("ColissionOne", &Check::ColissionOne)
        .Field("ColissionTwo", &Check::ColissionTwo)
        .Field("ColissionThree", &Check::ColissionThree)
        .Field("ColissionFour", &Check::ColissionFour)
        .Field("Mat", &Check::Mat);
}

void RegisterCheckpoints(TypeRegistry& r) {
    RegisterPointCheck<HandColCheck>(r, "HandColCheck", &HandColCheck::HandColBtn, "HandColBtn");
    // The template returns the registration, so FirstLevelDone is added to the same component,
    // after the shared TrainingDone.
    RegisterPointCheck<ArmColCheck>(r, "ArmColCheck", &ArmColCheck::ArmColBtn, "ArmColBtn")
        .Method("FirstLevelDone", &ArmColCheck::FirstLevelDone);
    // Written out in full because it does not fit the two-point template: it binds no Col1, Col2,
    // attach_Hand or TrainingDone.
    r.Component<DetachBucket>("DetachBucket")
        .Base<Behaviour>()
        .Field("DummyBucket", &DetachBucket::DummyBucket)
        .Field("Parking", &DetachBucket::Parking)
        .Field("DetachBucketBtn", &DetachBucket::DetachBucketBtn)
        .Field("BoxTriggerObj", &DetachBucket::BoxTriggerObj)
        .Field("ColissionOne", &DetachBucket::ColissionOne)
        .Field("ColissionTwo", &DetachBucket::ColissionTwo)
        .Field("MatIndex", &DetachBucket::MatIndex)
        .Method("DetachBucketNow", &DetachBucket::DetachBucketNow);
    // LevelChecking schedules "LevelCheck" as a string through Invoke, 5 s after the area is met,
    // so a rename has to change this string and that call together. Its private m_done is not
    // bound, so the registry does not show whether the area has been met.
    RegisterAreaCheck<LevelChecking>(r, "LevelChecking")
        .Method("LevelCheck", &LevelChecking::LevelCheck)
        .Method("ResetLesson", &LevelChecking::ResetLesson);
    RegisterAreaCheck<ParkingCheck>(r, "ParkingCheck")
        .Field("DummyHand", &ParkingCheck::DummyHand)
        .Field("Parking", &ParkingCheck::Parking)
        .Field("Arrow", &ParkingCheck::Arrow)
        .Method("LevelCheck", &ParkingCheck::LevelCheck)
        .Method("ResetLesson", &ParkingCheck::ResetLesson);
    r.Component<AttachHand>("AttachHand")
        .Base<Behaviour>()
        .Field("AttachHandBtn", &AttachHand::AttachHandBtn)
        .Field("Exc_Hand", &AttachHand::Exc_Hand)
        .Field("Dummy_Exc_Arm", &AttachHand::Dummy_Exc_Arm)
        .Field("Dummy_Exc_Hand", &AttachHand::Dummy_Exc_Hand)
        .Field("L1_Hand_Col1", &AttachHand::L1_Hand_Col1)
        .Field("L1_Hand_Col2", &AttachHand::L1_Hand_Col2)
        .Field("L1_Arm_Col1", &AttachHand::L1_Arm_Col1)
        .Field("L1_Arm_Col2", &AttachHand::L1_Arm_Col2)
        .Field("AnimObj", &AttachHand::AnimObj)
        .Method("AttachHandToExcavator", &AttachHand::AttachHandToExcavator)
        .Method("LevelOneTraining", &AttachHand::LevelOneTraining);
    r.Component<LiftBox>("LiftBox")
        .Base<Behaviour>()
        .Field("TrenchBox", &LiftBox::TrenchBox)
        .Field("Mat", &LiftBox::Mat)
        .Field("DropTrenchBoxBtn", &LiftBox::DropTrenchBoxBtn)
        .Field("BoxTriggerObj", &LiftBox::BoxTriggerObj)
        .Field("DummyTrenchBox", &LiftBox::DummyTrenchBox)
        .Field("DummyTrenchBoxTrigger", &LiftBox::DummyTrenchBoxTrigger)
        .Field("CylinderObj", &LiftBox::CylinderObj)
        .Field("AttachCylinderBtn", &LiftBox::AttachCylinderBtn)
        .Method("DropTrenchBox", &LiftBox::DropTrenchBox)
        .Method("AttachCylinder", &LiftBox::AttachCylinder);
    // This type and the next have nothing to set and no method to call by name. Their work sits in
    // OnTriggerEnter, a virtual override of Behaviour, which needs no binding.
    r.Component<LevelComplete>("LevelComplete").Base<Behaviour>();
    r.Component<LevelFailedOnCollission>("LevelFailedOnCollission").Base<Behaviour>();
    using Handler = CollisionAndTriggerHandler;
    // The alias only shortens the member pointers; the registered name is still the full class
    // name. Collision and trigger each have their own switch, destroy flag, callback and reset
    // method.
    r.Component<Handler>("CollisionAndTriggerHandler")
        .Base<Behaviour>()
        .Field("comparingTag", &Handler::comparingTag)
        .Field("isCollisionToBeCalled", &Handler::isCollisionToBeCalled)
        .Field("isDestroyAfterCollision", &Handler::isDestroyAfterCollision)
        .Field("collisionCallBack", &Handler::collisionCallBack)
        .Field("isTriggerToBeCalled", &Handler::isTriggerToBeCalled)
        .Field("isDestroyAfterTrigger", &Handler::isDestroyAfterTrigger)
        .Field("triggerCallBack", &Handler::triggerCallBack)
        .Method("resetTriggerBool", &Handler::resetTriggerBool)
        .Method("resetColliderBool", &Handler::resetColliderBool);
}

void RegisterWorkingLessons(TypeRegistry& r) {
    // RegisterLessonTypes looks for this type to tell whether its work is done, so Digging has to
    // stay registered in one of the two groups.
    r.Component<Digging>("Digging")
        .Base<Behaviour>()
        .Field("once", &Digging::once)
        .Field("gravelFillCount", &Digging::gravelFillCount)
        .Field("loadGravel", &Digging::loadGravel)
        .Field("gravelObjFor_L5", &Digging::gravelObjFor_L5)
        .Field("gravelObjFor_L7", &Digging::gravelObjFor_L7)
        .Field("gravelFillObj", &Digging::gravelFillObj)
        .Field("particleForGravel", &Digging::particleForGravel)
        .Field("gravelStonesFor_L5", &Digging::gravelStonesFor_L5)
        .Field("arrowsFor_L5", &Digging::arrowsFor_L5)
        .Field("gravelStonesFor_L7", &Digging::gravelStonesFor_L7)
        .Field("updateTaskOnce", &Digging::updateTaskOnce)
        .Field("ExCD", &Digging::ExCD)
        .Method("FillDumper", &Digging::FillDumper);
    r.Component<CoinsCollection>("CoinsCollection")
        .Base<Behaviour>()
        .Field("CoinCollect", &CoinsCollection::CoinCollect);
    // Three kinds of object, each bound as a plural and a singular field; the single ResetLesson
    // serves the whole component.
    r.Component<CollectObjects>("CollectObjects")
        .Base<Behaviour>()
        .Field("Tyres", &CollectObjects::Tyres)
        .Field("Tyre", &CollectObjects::Tyre)
        .Field("Pipes", &CollectObjects::Pipes)
        .Field("Pipe", &CollectObjects::Pipe)
        .Field("Pillars", &CollectObjects::Pillars)
        .Field("Pillar", &CollectObjects::Pillar)
        .Method("ResetLesson", &CollectObjects::ResetLesson);
    // Tyre, pipe and pillar each have the same five entries: a load field, a plural field, a drop
    // button, a singular field and a drop method. A further kind needs all five. Only one counter
    // is bound, tyreCount, and it is the number LessonProgress shows when its `drops` points here.
    r.Component<TyrePlacing>("TyrePlacing")
        .Base<Behaviour>()
        .Field("tyreCount", &TyrePlacing::tyreCount)
        .Field("loadTyre", &TyrePlacing::loadTyre)
        .Field("loadPipe", &TyrePlacing::loadPipe)
        .Field("loadPillar", &TyrePlacing::loadPillar)
        .Field("Tyres", &TyrePlacing::Tyres)
        .Field("DropTyreBtn", &TyrePlacing::DropTyreBtn)
        .Field("Tyre", &TyrePlacing::Tyre)
        .Field("Pipes", &TyrePlacing::Pipes)
        .Field("DropPipeBtn", &TyrePlacing::DropPipeBtn)
        .Field("Pipe", &TyrePlacing::Pipe)
        .Field("Pillars", &TyrePlacing::Pillars)
        .Field("DropPillarBtn", &TyrePlacing::DropPillarBtn)
        .Field("Pillar", &TyrePlacing::Pillar)
        .Method("DropTyreNow", &TyrePlacing::DropTyreNow)
        .Method("DropPipeNow", &TyrePlacing::DropPipeNow)
        .Method("DropPillarNow", &TyrePlacing::DropPillarNow)
        .Method("ResetLesson", &TyrePlacing::ResetLesson);
}

}  // namespace

void RegisterLessonTypes() {
    // This and the arm types are registered before the check below, so both calls are made every
    // time, even when the lesson types are already there.
    RegisterEngineTypes();
    // Digging reads the bucket control of the arm joysticks.
    RegisterExcavatorArmTypes();
    TypeRegistry& r = TypeRegistry::Get();
    // Digging belongs to the second group, so finding it means the checkpoints were registered
    // before it. Without this return, a second call, for example through RegisterLessonPropTypes,
    // would register every component again.
    if (r.Find<Digging>()) return;
    RegisterCheckpoints(r);
    RegisterWorkingLessons(r);
}

}  // namespace gw
