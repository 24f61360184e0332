/*
 * Sets the label once at start: with the default prefix, a stored 0 reads "Level 1".
 */
#include "app/refresh_level_no_on_start.h"

#include "platform/core/saturating.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace gw {

void RefreshLevelNoOnStart::Start() {
    Label = GetComponent<Text>();
    if (Label) Label->text = LevelPrefix + std::to_string(SaturatingAdd(Prefs::GetInt("SelectedLevel"), 1));
}

}  // namespace gw
