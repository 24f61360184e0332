/*
 * Picks up items by making them children of the hook, so the child count itself tells whether it
 * is loaded.
 */
#include "training/collect_objects.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "training/lesson_support.h"

namespace gw {

void CollectObjects::OnTriggerEnter(Collider& other) {
    // At most one of these calls succeeds per contact, since a successful one leaves the hook with
    // a child and the later ones return early.
    Take(other, "Tyres", Tyre, "Drop This Tyre To The Position Shown By Arrow.");
    Take(other, "Pipes", Pipe, "Drop This Pipe To The Position Shown By Arrow.");
    Take(other, "Pillars", Pillar, "Drop This Pillar To The Position Shown By Arrow.");
}

void CollectObjects::Take(Collider& other, const char* tag, Ref<GameObject>& slot, const char* text) {
    if (transform()->childCount() != 0 || !lesson::HasTag(other, tag)) return;
    GameObject* item = lesson::ObjectOf(other);
    item->transform()->SetParent(transform(), true);
    // Records the last item taken; it plays no part in the empty check.
    slot = item;
    lesson::Say(text);
}

}  // namespace gw
