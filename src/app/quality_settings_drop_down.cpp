#include "app/quality_settings_drop_down.h"

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/dropdown.h"

namespace gw {

void QualitySettingsDropDown::Start() {
    Quality = GetComponent<Dropdown>();
    if (Quality && Quality->options.empty()) Quality->options = QualitySettings::names();
    SetInitialValue();
}

void QualitySettingsDropDown::SetInitialValue() {
    const int stored = Prefs::GetInt("QualityLevel");
    if (!Quality) {
        Apply(stored);
        return;
    }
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
    if (level < 0 || level >= count) level = level < 0 ? 0 : count - 1;
    Prefs::SetInt("QualityLevel", level);
    QualitySettings::SetQualityLevel(level);
}

}  // namespace gw
