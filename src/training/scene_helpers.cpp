#include "training/scene_helpers.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "training/game_controller.h"

namespace gw {

void ButtonKey::Update() {
    const bool pressed = (!key.empty() && Input::GetKeyDown(key)) ||
                         (!gamepadButton.empty() && Input::GetKeyDown(gamepadButton));
    if (!pressed) return;
    if (auto* button = GetComponent<Button>()) button->Press();
}

void ShowObjects::Show() {
    for (const Ref<GameObject>& object : hide) {
        if (object) object->SetActive(false);
    }
    for (const Ref<GameObject>& object : show) {
        if (object) object->SetActive(true);
    }
}

void LessonTitle::Start() {
    Text* text = title ? title.Get() : GetComponent<Text>();
    const GameController* controller = GameController::Instance.Get();
    if (!text || !controller) return;
    if (controller->levelNo >= 0 && static_cast<std::size_t>(controller->levelNo) < titles.size()) {
        text->text = titles[static_cast<std::size_t>(controller->levelNo)];
    }
}

void ShowMaterial::LateUpdate() {
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer || source <= 0 || static_cast<std::size_t>(source) >= renderer->materials.size()) return;
    renderer->materials[0].color = renderer->materials[static_cast<std::size_t>(source)].color;
}

void RegisterSceneHelperTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    r.Component<ButtonKey>("ButtonKey")
        .Base<Behaviour>()
        .Field("key", &ButtonKey::key)
        .Field("gamepadButton", &ButtonKey::gamepadButton);
    r.Component<ShowObjects>("ShowObjects")
        .Base<Behaviour>()
        .Field("show", &ShowObjects::show)
        .Field("hide", &ShowObjects::hide)
        .Method("Show", &ShowObjects::Show);
    r.Component<LessonTitle>("LessonTitle")
        .Base<Behaviour>()
        .Field("titles", &LessonTitle::titles)
        .Field("title", &LessonTitle::title);
    r.Component<ShowMaterial>("ShowMaterial").Base<Behaviour>().Field("source", &ShowMaterial::source);
}

}  // namespace gw
