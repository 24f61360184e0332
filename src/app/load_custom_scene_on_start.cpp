#include "app/load_custom_scene_on_start.h"

#include "app/async_scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/text_format.h"
#include "platform/store/settings_store.h"

namespace gw {

void LoadCustomSceneOnStart::Start() {
    std::string name = Prefs::GetString("BRIXSceneToLoadName");
    Log::Info("scene name: " + TextFormat::Excerpt(name));
    // A stored name that is no scene (an old save, a screen opened directly) would leave the
    // player on the loading screen for good: the main menu stands in for it.
    if (!SceneManager::SceneExists(name)) {
        Log::Warning("there is no scene \"" + TextFormat::Excerpt(name) + "\" to load: loading " +
                     kFallbackScene + " instead");
        name = kFallbackScene;
    }
    if (Loader) Loader->DemoSceneLoadAsync(name);
}

}  // namespace gw
