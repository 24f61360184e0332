#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/reflect/action_list.h"
#include "platform/ui/selectable.h"

namespace gw {

class GameObject;
class Text;

/// A choice among `options`. A click opens the list; choosing an item sets `value` and closes it;
/// a click anywhere else closes it unchanged. `captionText` shows the chosen option.
/// onValueChanged runs on every change with the new int index (see ActionList::InvokeWith).
///
/// The open list is made of ordinary UI objects, created as the last child of the root canvas so it
/// draws over everything on that canvas and takes the pointer like any control:
///   DropdownList          full-canvas transparent Image + Button (the blocker: a click closes)
///     Items               Image, the list's background, under the dropdown (above it when there is
///                         no room below)
///       Item0, Item1...   Image + Button per option, the chosen one in `selectedItemColor`
///         Label           Text
/// so a script clicks "/Canvas/DropdownList/Items/Item2". The list is destroyed when it closes.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    int value = 0;  ///< index into options
    Ref<Text> captionText;
    float itemHeight = 40.0f;  ///< canvas units per item of the open list
    Color listColor{0.95f, 0.95f, 0.95f, 1.0f};
    Color itemColor = Color::white();
    Color selectedItemColor{0.8f, 0.88f, 1.0f, 1.0f};
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1.0f};
    int itemFontSize = 20;
    ActionList onValueChanged;

    void Awake() override;
    void OnDisable() override;

    /// Sets the chosen index (clamped to the options); onValueChanged runs when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    /// Opens the list (nothing without a canvas or while open).
    void Show();
    /// Closes the list.
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_list); }
    /// The open list's root object, or null.
    GameObject* list() const { return m_list.Get(); }

    void OnPointerClick(const PointerEventData& event) override;
    void RefreshVisuals() override;

private:
    int ClampIndex(int index) const;
    void Choose(int index);

    Ref<GameObject> m_list;
};

}  // namespace gw
