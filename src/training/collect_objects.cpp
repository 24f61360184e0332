#include "training/collect_objects.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "training/lesson_support.h"

namespace gw {

void CollectObjects::OnTriggerEnter(Collider& other) {
    Take(other, "Tyres", Tyre, "Drop This Tyre To The Position Shown By Arrow.");
    Take(other, "Pipes", Pipe, "Drop This Pipe To The Position Shown By Arrow.");
    Take(other, "Pillars", Pillar, "Drop This Pillar To The Position Shown By Arrow.");
}

void CollectObjects::Take(Collider& other, const char* tag, Ref<GameObject>& slot, const char* text) {
    if (transform()->childCount() != 0 || !lesson::HasTag(other, tag)) return;
    GameObject* item = lesson::ObjectOf(other);
    m_takenFrom = item->transform()->parent();
    item->transform()->SetParent(transform(), true);
    slot = item;
    lesson::Say(text);
}

GameObject* CollectObjects::Carried() const {
    return transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
}

void CollectObjects::Release(GameObject* item) {
    if (!item || item->transform()->parent() != transform()) return;
    item->transform()->SetParent(m_takenFrom.Get(), true);
    m_takenFrom = nullptr;
}

void CollectObjects::ResetLesson() {
    Release(Carried());
    Tyre = nullptr;
    Pipe = nullptr;
    Pillar = nullptr;
}

}  // namespace gw
