/*
 * Hangs items from the hook by reparenting them, so the hook's child count is what tells whether
 * it is carrying. Take records an item's parent, world pose and trigger flags before moving it.
 * Release uses the record for the parent alone, while ResetLesson puts back everything and then
 * forgets the records.
 */
#include "training/collect_objects.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "training/hooked_load.h"
#include "training/lesson_support.h"

namespace gw {

void CollectObjects::OnTriggerEnter(Collider& other) {
    // At most one of these calls succeeds, since a taken item makes the child count nonzero for
    // the next.
    Take(other, "Tyres", Tyre, "Drop This Tyre To The Position Shown By Arrow.");
    Take(other, "Pipes", Pipe, "Drop This Pipe To The Position Shown By Arrow.");
    Take(other, "Pillars", Pillar, "Drop This Pillar To The Position Shown By Arrow.");
}

void CollectObjects::Take(Collider& other, const char* tag, Ref<GameObject>& slot, const char* text) {
    if (transform()->childCount() != 0 || !lesson::HasTag(other, tag)) return;
    GameObject* item = lesson::ObjectOf(other);
    if (!HookedLoad::CanTake(item)) return;
    // Must be filled before SetParent below, which replaces the parent recorded here.
    Taken taken{item, item->transform()->parent(), item->transform()->position(), item->transform()->rotation(), {}};
    for (Collider* collider : item->GetComponentsInChildren<Collider>(true))
        taken.triggers.emplace_back(collider, collider->isTrigger);
    m_taken.push_back(std::move(taken));
    item->transform()->SetParent(transform(), true);
    slot = item;
    lesson::Say(text);
}

GameObject* CollectObjects::Carried() const {
    return transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
}

void CollectObjects::Release(GameObject* item) {
    // The slot set by Take is left as it is, so `Tyre`, `Pipe` and `Pillar` can name an item no
    // longer carried.
    if (!item || item->transform()->parent() != transform()) return;
    // An item taken more than once has several records; the loop runs on, so the latest parent
    // stands.
    for (const Taken& taken : m_taken) {
        if (taken.item.Get() == item) item->transform()->SetParent(taken.from.Get(), true);
    }
}

void CollectObjects::ResetLesson() {
    Release(Carried());
    for (const Taken& taken : m_taken) {
        GameObject* item = taken.item.Get();
        if (!item) continue;
        item->transform()->SetParent(taken.from.Get(), true);
        item->transform()->SetPositionAndRotation(taken.position, taken.rotation);
        for (const auto& [collider, trigger] : taken.triggers) {
            if (collider) collider->isTrigger = trigger;
        }
        if (auto* load = item->GetComponent<HookedLoad>()) load->carried = false;
    }
    m_taken.clear();
    Tyre = nullptr;
    Pipe = nullptr;
    Pillar = nullptr;
}

}  // namespace gw
