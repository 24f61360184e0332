/*
 * Gathers the controller lookup and the object switches so that callers need no checks of their
 * own: a missing controller, object, child or list element means nothing happens. HasTag and
 * TaggedPart instead expect a collider that has an object.
 */
#include "construction/track_support.h"

#include "construction/game_controller_of_train_track.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace gw::track {

GameControllerOfTrainTrack* Controller() {
    return GameControllerOfTrainTrack::instance.Get();
}

void ReportTask() {
    if (GameControllerOfTrainTrack* controller = Controller()) controller->TaskHandler();
}

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowChild(GameObject* object, int index, bool shown) {
    if (!object || index < 0 || index >= object->transform()->childCount()) return;
    object->transform()->GetChild(index)->gameObject()->SetActive(shown);
}

void ShowElement(const std::vector<Ref<GameObject>>& list, int index, bool shown) {
    // Refusing negative indexes lets callers pass a level minus its offset directly; level 4 minus
    // 6 gives -2 and is ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    Show(list[static_cast<std::size_t>(index)].Get(), shown);
}

bool HasTag(const Collider& other, const char* tag) {
    return other.gameObject()->CompareTag(tag);
}

void SetCarried(GameObject* piece, bool carried) {
    if (!piece) return;
    // Earlier settings are not remembered: passing false makes each collider found solid,
    // including one that was a trigger before.
    for (Collider* collider : piece->GetComponentsInChildren<Collider>(true)) collider->isTrigger = carried;
}

GameObject* TaggedPart(const Collider& other) {
    GameObject* part = other.gameObject();
    // The climb ends at the first ancestor with a different tag. With tags A, A, B, A from the
    // collider upwards, the second object is returned and the last A is not reached.
    for (Transform* up = part->transform()->parent(); up && up->gameObject()->tag == part->tag;
         up = up->parent())
        part = up->gameObject();
    return part;
}

}  // namespace gw::track
