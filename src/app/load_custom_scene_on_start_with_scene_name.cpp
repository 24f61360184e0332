/*
 * Logs the scene name set on this component, then loads it through Loader if one is assigned.
 */
#include "app/load_custom_scene_on_start_with_scene_name.h"

#include "app/async_scene_loader.h"
#include "platform/core/log.h"

namespace gw {

void LoadCustomSceneOnStartWithSceneName::Start() {
    Log::Info("scene name: " + SceneName);
    if (Loader) Loader->DemoSceneLoadAsync(SceneName);
}

}  // namespace gw
