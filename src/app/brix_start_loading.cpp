/*
 * Start schedules StartLoading by name, so the string given to Invoke must match the method; with
 * the defaults the load comes after 1.2 s.
 */
#include "app/brix_start_loading.h"

#include "platform/core/scene_manager.h"

namespace gw {

void BRIXStartLoading::Start() {
    Invoke("StartLoading", AnimationTime + 0.2f);
}

void BRIXStartLoading::StartLoading() {
    SceneManager::LoadScene(SceneToLoad);
}

}  // namespace gw
