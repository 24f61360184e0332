#include "app/register_types.h"

#include "app/brix_start_loading.h"
#include "platform/reflect/type_registry.h"

namespace gw {

void RegisterAppTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    if (r.Find<BRIXStartLoading>()) return;
    r.Component<BRIXStartLoading>("BRIXStartLoading")
        .Base<Behaviour>()
        .Field("SceneToLoad", &BRIXStartLoading::SceneToLoad)
        .Field("AnimationTime", &BRIXStartLoading::AnimationTime)
        .Method("StartLoading", &BRIXStartLoading::StartLoading);
}

}  // namespace gw
