/*
 * Keeps three things in step: the drop-down, the stored "QualityLevel" and the renderer's level.
 * Start, a reset and a player's choice all end in Apply, which limits the level, stores it and
 * sets it. Update separately watches for the drop-down's open list and ties it to the back key.
 */
#include "app/quality_settings_drop_down.h"

#include "app/back_key_panel.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"

namespace gw {

void QualitySettingsDropDown::Start() {
    Quality = GetComponent<Dropdown>();
    // Entries already set up on the drop-down are kept; an empty one gets the platform's level
    // names before a value is selected.
    if (Quality && Quality->options.empty()) Quality->options = QualitySettings::names();
    SetInitialValue();
}

void QualitySettingsDropDown::Update() {
    // Once m_list is set, the same open list is not attached again every frame.
    if (!Quality || !Quality->IsExpanded() || m_list) return;
    // The drop-down puts its open list on its canvas, last.
    const auto* rect = Quality->GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    Transform* root = canvas->transform();
    for (int i = root->childCount() - 1; i >= 0; --i) {
        GameObject* list = root->GetChild(i)->gameObject();
        if (list->name != "DropdownList" || !list->activeSelf()) continue;
        Ref<Dropdown> dropdown = Quality;
        // The callback holds a Ref to the drop-down, not this object, and checks it before hiding
        // the list.
        BackKeyPanel::Attach(list, [dropdown] {
            if (dropdown) dropdown->Hide();
        });
        m_list = list;
        return;
    }
}

void QualitySettingsDropDown::SetInitialValue() {
    const int stored = Prefs::GetInt("QualityLevel");
    if (!Quality) {
        Apply(stored);
        return;
    }
    // Set without notifying, so the level is applied once, by the explicit SetValue call.
    Quality->SetValueWithoutNotify(stored);
    SetValue();
}

void QualitySettingsDropDown::SetValue() {
    if (Quality) Apply(Quality->value);
}

void QualitySettingsDropDown::ResetToDefault() {
    if (!Quality) {
        Apply(kDefaultLevel);
        return;
    }
    Quality->SetValueWithoutNotify(kDefaultLevel);
    SetValue();
}

void QualitySettingsDropDown::Apply(int level) {
    const int count = static_cast<int>(QualitySettings::names().size());
    // Limits the level to the known ones: with three levels, 7 becomes 2 and -1 becomes 0. The
    // limited value is also what gets stored.
    if (level < 0 || level >= count) level = level < 0 ? 0 : count - 1;
    Prefs::SetInt("QualityLevel", level);
    QualitySettings::SetQualityLevel(level);
}

}  // namespace gw
