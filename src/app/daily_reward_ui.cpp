#include "app/daily_reward_ui.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

/// Adds the presentation effects' scale pulse to the object, when the game has that effect
/// registered and the object does not pulse already. It is found by name so the menus do not
/// depend on the effects code.
void AddPulse(Component* part) {
    if (!part) return;
    const TypeInfo* pulse = TypeRegistry::Get().Find("ScaleUpDown");
    if (!pulse || !pulse->add) return;
    GameObject* object = part->gameObject();
    for (Component* existing : object->GetComponents<Component>()) {
        if (pulse->isInstance(existing)) return;
    }
    pulse->add(*object);
}

}  // namespace

void DailyRewardUI::MarkAsClaim(GameObject* glow) {
    if (Heading) {
        Heading->color = Color::yellow();
        Heading->text = "Today";
    }
    if (glow) {
        glow->SetActive(true);
        glow->transform()->SetParent(transform(), false);
        glow->transform()->SetLocalPosition(Vector3{});
        if (RectTransform* rect = glow->GetComponent<RectTransform>()) rect->anchoredPosition = Vector2{};
        // Behind the cell's content, so it frames the cell without covering it.
        glow->transform()->SetAsFirstSibling();
    }
    AddPulse(Icon.Get());
    AddPulse(Name.Get());
    AddPulse(Ammount.Get());
}

}  // namespace gw
