#pragma once

#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace gw {

class CanvasFade;
class GameObject;
class Text;
struct AsyncOperation;

/// The animated loading screen: fades the black cover away, fades the loading panel in, then loads
/// a scene in the background and shows its progress as a fill, a scale and a percentage.
class ASyncSceneLoader : public Behaviour {
public:
    Ref<CanvasFade> BlackGui;               ///< the black cover that fades away
    Ref<CanvasFade> LoadingScreen;          ///< the loading panel; its object also has a CanvasGroup
    Ref<GameObject> LoadingScaleImage;      ///< optional: an Image whose fill amount shows progress
    Ref<GameObject> LoadingTextMaskImage;   ///< optional: its horizontal scale shows progress
    Ref<Text> LoadingPercentage;            ///< progress as whole percent digits, no "%" sign
    std::shared_ptr<AsyncOperation> async;  ///< the running background load, empty until one starts

    void Update() override;
    /// Shows the loading screen and loads `sceneName` in the background.
    void DemoSceneLoadAsync(std::string sceneName);
    /// The staged part of DemoSceneLoadAsync: fade in, wait 1 s, load and follow the progress.
    Routine CompleteDemoLoading(std::string sceneName);

private:
    void ShowProgress(float progress);
};

}  // namespace gw
