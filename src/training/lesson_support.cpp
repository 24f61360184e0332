/*
 * Reaches the controller, switches objects and paints markers for the lesson components. Say and
 * Flash go through Controller() and do nothing without one. TwoPoints works on flags that its
 * owner keeps: Stay gathers them over successive calls and Leave clears them.
 */
#include "training/lesson_support.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "training/digging.h"
#include "training/game_controller.h"

namespace gw::lesson {

GameController* Controller() {
    return GameController::Instance.Get();
}

// The find is stored in the caller's Ref, so a later change of selectedVehicle is not followed
// while that Ref still holds an object.
Digging* ChosenBucket(Ref<Digging>& digging) {
    if (!digging) {
        GameController* controller = Controller();
        if (controller && controller->selectedVehicle)
            digging = controller->selectedVehicle->GetComponentInChildren<Digging>(true);
    }
    return digging.Get();
}

void Say(const std::string& text) {
    if (GameController* controller = Controller()) controller->showObjective(text);
}

void Flash() {
    if (GameController* controller = Controller()) Show(controller->BlackOut, true);
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Paint(GameObject* object, int index, const Color& color) {
    auto* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
    // With two materials, index 2 is refused; the renderer is tested first because its list is
    // read here.
    if (!renderer || index < 0 || static_cast<std::size_t>(index) >= renderer->materials.size()) return;
    renderer->materials[static_cast<std::size_t>(index)].color = color;
}

void Paint(const Ref<MeshRenderer>& renderer, const Color& color) {
    if (renderer) renderer->material().color = color;
}

GameObject* ObjectOf(const Collider& other) {
    return other.gameObject();
}

bool HasTag(const Collider& other, const char* tag) {
    return other.gameObject()->CompareTag(tag);
}

void TwoPoints::Stay(const Collider& other) const {
    if (HasTag(other, "ColOne"))
        one = true;
    else if (HasTag(other, "ColTwo"))
        two = true;
    // The markers report in separate calls: ColOne alone sets `one` and returns here, and ColTwo
    // in a later call goes on to paint.
    if (!one || !two) return;
    Paint(check, matIndex, Met(metAlpha));
    Show(button, true);
}

// Can be const because `one` and `two` refer to the owner's bools. A marker still inside sets its
// flag again at its next Stay.
void TwoPoints::Leave() const {
    one = false;
    two = false;
    Paint(check, matIndex, Left());
    Show(button, false);
}

}  // namespace gw::lesson
