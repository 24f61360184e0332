#include "worksite/cameras/drag_mouse_config.h"

#include "construction/track_support.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "worksite/cameras/drag_mouse_orbit.h"

namespace gw {

void DragMouseConfig::SetDistance() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // Several cameras may carry an orbit while only one of them is switched on: that one is meant.
    DragMouseOrbit* found = nullptr;
    for (GameObject* root : engine->SearchRoots()) {
        if (!root->activeInHierarchy()) continue;
        for (DragMouseOrbit* orbit : root->GetComponentsInChildren<DragMouseOrbit>()) {
            if (orbit->isActiveAndEnabled()) {
                orbit->distance = Distance;
                return;
            }
            if (!found) found = orbit;
        }
    }
    if (found) found->distance = Distance;
}

void DragMouseConfig::Update() {
    if (!checkGrounds) return;
    checkGrounds = false;
    track::ReportTask();
}

}  // namespace gw
