/*
 * Times one dig as a chain of two delayed calls, each step switching colliders or the stamp and
 * then scheduling what follows.
 */
#include "worksite/digg_terrain_de_active.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "worksite/increaseterrain.h"

namespace gw {

BoxCollider* ParentBoxCollider(const Component& part) {
    const Transform* parent = part.transform()->parent();
    return parent ? parent->gameObject()->GetComponent<BoxCollider>() : nullptr;
}

void DiggTerrainDeActive::DisableScript() {
    // Invoke takes the method's name as a string, so renaming DisableNow means changing this text
    // as well; the same goes for EnableDigCollider below.
    Invoke("DisableNow", kStampSeconds);
    if (auto* own = GetComponent<BoxCollider>()) own->SetEnabled(false);
}

void DiggTerrainDeActive::DisableNow() {
    if (auto* stamp = GetComponent<increaseterrain>()) stamp->SetEnabled(false);
    if (BoxCollider* bucket = ParentBoxCollider(*this)) bucket->SetEnabled(true);
    Invoke("EnableDigCollider", kCoolSeconds);
}

void DiggTerrainDeActive::EnableDigCollider() {
    if (auto* own = GetComponent<BoxCollider>()) own->SetEnabled(true);
}

}  // namespace gw
