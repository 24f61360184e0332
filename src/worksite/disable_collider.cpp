/*
 * Switches off the box collider on the parent when a Terrain-tagged object enters this trigger;
 * nothing here switches it back on.
 */
#include "worksite/disable_collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/store/settings_store.h"
#include "worksite/digg_terrain_de_active.h"

namespace gw {

void DisableCollider::Start() {
    level = Prefs::GetInt("SelectedLevel");
}

void DisableCollider::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Terrain")) return;
    if (BoxCollider* bucket = ParentBoxCollider(*this)) bucket->SetEnabled(false);
}

}  // namespace gw
