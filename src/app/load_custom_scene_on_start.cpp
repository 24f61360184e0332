#include "app/load_custom_scene_on_start.h"

#include "app/async_scene_loader.h"
#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace gw {

void LoadCustomSceneOnStart::Start() {
    std::string name = Prefs::GetString("BRIXSceneToLoadName");
    Log::Info("scene name: " + name);
    if (Loader) Loader->DemoSceneLoadAsync(name);
}

}  // namespace gw
