#include "construction/drill_crush.h"

#include <string>
#include <vector>

#include "construction/game_controller_of_train_track.h"
#include "construction/track_support.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "worksite/effects/object_shake.h"

namespace gw {

namespace {

constexpr int kRocksPerReport = 4;
constexpr float kRemoveAfter = 0.5f;  ///< s from the break until the fallen rock is gone
constexpr float kFallingMass = 400.0f;  ///< kg of a broken rock without a body of its own

}  // namespace

bool DrillCrush::Spinning() const {
    GameControllerOfTrainTrack* controller = track::Controller();
    return controller && controller->CrusherRotate;
}

void DrillCrush::Break(GameObject& rock) {
    if (auto* shake = rock.GetComponent<ObjectShake>()) shake->life = 0;
    // An intact rock stands as solid as the ground (a kinematic body, if it has one); broken, it falls.
    if (auto* body = rock.GetComponent<Rigidbody>())
        body->isKinematic = false;
    else
        rock.AddComponent<Rigidbody>()->mass = kFallingMass;
    // The rock falls as a solid body; its contact zone goes with the break.
    const std::vector<BoxCollider*> boxes = rock.GetComponents<BoxCollider>();
    for (BoxCollider* box : boxes) {
        if (box->isTrigger && boxes.size() > 1)
            box->SetEnabled(false);
        else
            box->isTrigger = false;
    }
    // The drill turns solid too, so the falling rock is pushed away instead of passing through it.
    if (GameObject* drill = GameObject::Find("drill")) {
        if (auto* capsule = drill->GetComponent<CapsuleCollider>()) capsule->isTrigger = false;
    }
    for (int child = 0; child < 3; ++child) track::ShowChild(&rock, child, false);
    Object::Destroy(&rock, kRemoveAfter);
    ++RocksDropCount;
    Log::Info("rock drop count: " + std::to_string(RocksDropCount));
    if (RocksDropCount == kRocksPerReport) {
        track::ReportTask();
        RocksDropCount = 0;
    }
}

}  // namespace gw
