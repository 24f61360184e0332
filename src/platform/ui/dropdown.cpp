/*
 * Builds the list of options as UI objects when it opens and destroys it when it closes. A click
 * toggles between Show and Hide; an item's button calls Choose, which closes the list and passes
 * the item's index to SetValue. m_list is the only record of whether the list is open.
 */
#include "platform/ui/dropdown.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

GameObject* CreateUiObject(const std::string& name, Transform* parent, int layer) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = layer;
    go->AddComponent<RectTransform>();
    return go;
}

}  // namespace

int Dropdown::ClampIndex(int index) const {
    // Without options the upper bound would be -1, so the index rests at 0.
    if (options.empty()) return 0;
    return Mathf::Clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Awake() {
    value = ClampIndex(value);
}

void Dropdown::OnDisable() {
    // The list hangs below the canvas, not below this object, so disabling the dropdown would not
    // take it off the screen by itself.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetValue(int index) {
    index = ClampIndex(index);
    // Compared after clamping: with three options and value 2, SetValue(9) becomes 2 and notifies
    // nobody.
    if (index == value) return;
    value = index;
    RefreshVisuals();
    // Runs last, so listeners already see the new value and caption.
    onValueChanged.InvokeWith(Value(value));
}

void Dropdown::SetValueWithoutNotify(int index) {
    value = ClampIndex(index);
    RefreshVisuals();
}

void Dropdown::RefreshVisuals() {
    Selectable::RefreshVisuals();
    if (Text* caption = captionText.Get()) {
        caption->text =
            value >= 0 && value < static_cast<int>(options.size()) ? options[value] : std::string();
    }
}

void Dropdown::OnPointerClick(const PointerEventData& /*event*/) {
    if (!AcceptsPointer()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Choose(int index) {
    // Closed before the value changes, so a listener that calls Show finds no list open.
    Hide();
    SetValue(index);
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled()) return;
    const RectTransform* own = GetComponent<RectTransform>();
    Canvas* canvas = own ? own->canvas() : nullptr;
    if (!canvas) return;
    const int layer = gameObject()->layer;
    // The button callbacks hold this Ref and check it on each click instead of keeping a bare
    // pointer to the dropdown.
    Ref<Dropdown> self(this);

    GameObject* root = CreateUiObject("DropdownList", canvas->transform(), layer);
    m_list = root;
    root->GetComponent<RectTransform>()->SetStretch();
    root->AddComponent<Image>()->color = Color::clear();
    Button* blocker = root->AddComponent<Button>();
    blocker->transition = SelectableTransition::None;
    blocker->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    // The dropdown's rectangle in the root canvas's units, which are the list root's local units.
    const Rect at = own->GetCanvasRect();
    const float height = itemHeight * static_cast<float>(options.size());
    // Opens below when the list fits there, and also when it fits on neither side. With three
    // items of 40, yMin 100 and yMax 140 on a canvas 720 high, 100 - 120 is negative and 140 + 120
    // fits, so it opens above.
    const bool below = at.yMin() - height >= 0.0f || at.yMax() + height > canvas->size().y;
    GameObject* items = CreateUiObject("Items", root->transform(), layer);
    RectTransform* itemsRect = items->GetComponent<RectTransform>();
    itemsRect->anchorMin = itemsRect->anchorMax = Vector2(0, 0);
    // The pivot is the edge that touches the dropdown, so the list grows away from it.
    itemsRect->pivot = Vector2(0, below ? 1.0f : 0.0f);
    itemsRect->anchoredPosition = Vector2(at.xMin(), below ? at.yMin() : at.yMax());
    itemsRect->sizeDelta = Vector2(at.width, height);
    items->AddComponent<Image>()->color = listColor;

    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        GameObject* item = CreateUiObject("Item" + std::to_string(i), items->transform(), layer);
        RectTransform* r = item->GetComponent<RectTransform>();
        r->anchorMin = Vector2(0, 1);
        r->anchorMax = Vector2(1, 1);
        r->pivot = Vector2(0.5f, 1);
        // Offsets run down from the top edge of the list: at a height of 40, item 2 starts at -80.
        // The anchors span the full width, so a sizeDelta.x of 0 means as wide as the list.
        r->anchoredPosition = Vector2(0, -itemHeight * static_cast<float>(i));
        r->sizeDelta = Vector2(0, itemHeight);
        item->AddComponent<Image>()->color = i == value ? selectedItemColor : itemColor;
        item->AddComponent<Button>()->onClick.AddListener([self, i] {
            if (Dropdown* d = self.Get()) d->Choose(i);
        });
        GameObject* label = CreateUiObject("Label", item->transform(), layer);
        RectTransform* lr = label->GetComponent<RectTransform>();
        lr->SetStretch();
        lr->sizeDelta = Vector2(-20, 0);  // 10 units of margin on each side
        Text* text = label->AddComponent<Text>();
        text->text = options[i];
        text->color = itemTextColor;
        text->fontSize = itemFontSize;
        text->alignment = TextAnchor::MiddleLeft;
        text->wrapping = false;
    }
}

void Dropdown::Hide() {
    GameObject* root = m_list.Get();
    // Cleared before the objects are touched, so IsExpanded is already false while they
    // deactivate, and a repeated Hide returns at the null check.
    m_list.Reset();
    if (!root) return;
    // Gone from the screen and the pointer at once; freed at the end of the frame.
    root->SetActive(false);
    Object::Destroy(root);
}

}  // namespace gw
