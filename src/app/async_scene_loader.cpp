/*
 * Runs a load as one routine: the cover fades out, the panel fades in, and after a one-second wait
 * the background load starts and its progress is drawn each frame. The routine and Update share
 * async: once the routine has filled it, Update writes the percentage digits from it.
 */
#include "app/async_scene_loader.h"

#include "app/canvas_fade.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace gw {

void ASyncSceneLoader::Update() {
    if (async && LoadingPercentage) {
        // The cast drops the fraction: a progress of 0.456 shows as 45.
        LoadingPercentage->text = std::to_string(static_cast<int>(async->progress * 100.0f));
    }
}

void ASyncSceneLoader::DemoSceneLoadAsync(std::string sceneName) {
    if (LoadingPercentage) LoadingPercentage->text = "0";
    if (LoadingScreen) LoadingScreen->gameObject()->SetActive(true);
    Time::timeScale = 1.0f;
    if (BlackGui) BlackGui->FadeOut();
    StartRoutine(CompleteDemoLoading(std::move(sceneName)));
}

Routine ASyncSceneLoader::CompleteDemoLoading(std::string sceneName) {
    if (LoadingScreen) {
        if (auto* group = LoadingScreen->GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
        LoadingScreen->FadeIn();
    }
    co_await WaitForSeconds{1.0f};
    async = SceneManager::LoadSceneAsync(sceneName);
    // An unknown scene name gives no operation (the scene manager has logged it): the loading
    // screen stays as it is rather than following a load that does not exist.
    if (!async) co_return;
    async->allowSceneActivation = true;
    while (!async->isDone) {
        ShowProgress(async->progress);
        // The bar was drawn just above, so it is already full when the routine stops here.
        if (async->progress >= 0.9f) co_return;
        co_await NextFrame{};
    }
}

// The 0.1 offset makes 0.9 show as full (0.9 + 0.1 = 1.0), and a load at 0 as a tenth.
void ASyncSceneLoader::ShowProgress(float progress) {
    if (LoadingScaleImage) {
        if (auto* image = LoadingScaleImage->GetComponent<Image>()) image->SetFillAmount(progress + 0.1f);
    }
    if (LoadingTextMaskImage) {
        Transform* t = LoadingTextMaskImage->transform();
        Vector3 scale = t->localScale();
        t->SetLocalScale(Vector3(progress + 0.1f, scale.y, scale.z));
    }
}

}  // namespace gw
