/*
 * Small scene components for input, switching, titles and marker colour, with their registration.
 * ButtonKey turns key presses into button clicks through PressedNow, whose record of used keys is
 * shared by all ButtonKeys; the other components work alone on their own fields and the
 * controller.
 */
#include "training/scene_helpers.h"

#include <cstdint>
#include <map>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "training/game_controller.h"

namespace gw {

namespace {

/// One press works one button: a press that shows another button on the same key ("E" to get in
/// showing "E" to get out) is not also a press of that one. The frame each key was last used in.
std::map<std::string, std::int64_t>& UsedKeys() {
    // Created on first use and kept for the whole run; keys are added but not removed.
    static std::map<std::string, std::int64_t> used;
    return used;
}

bool PressedNow(const std::string& key) {
    if (key.empty() || !Input::GetKeyDown(key)) return false;
    // If "e" is first used in frame 120, it is inserted and accepted. A second button asking in
    // frame 120 is refused; a press in frame 300 is accepted and stored.
    auto [used, first] = UsedKeys().try_emplace(key, Time::frameCount);
    if (first) return true;
    if (used->second == Time::frameCount) return false;
    used->second = Time::frameCount;
    return true;
}

}  // namespace

void ButtonKey::Update() {
    auto* button = GetComponent<Button>();
    if (!button || !button->interactable) return;
    if (const std::optional<InputAction> bound = InputBindings::Find(action)) {
        for (const InputBinding& binding : InputBindings::Of(*bound).bindings) {
            if (PressedNow(binding.control)) {
                button->Press();
                return;
            }
        }
        // A known action replaces key and gamepadButton even when none of its bindings was
        // pressed; only a name Find does not know falls through to them.
        return;
    }
    // The short circuit gives at most one click a frame, even with both pressed.
    if (PressedNow(key) || PressedNow(gamepadButton)) button->Press();
}

void ShowObjects::Show() {
    // Hiding goes first, so an object in both lists ends up active.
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
    // The sign is tested before the cast, which would turn -1 into a huge index; a number without
    // a title leaves the text unchanged.
    if (controller->levelNo >= 0 && static_cast<std::size_t>(controller->levelNo) < titles.size()) {
        text->text = titles[static_cast<std::size_t>(controller->levelNo)];
    }
}

void ShowMaterial::LateUpdate() {
    auto* renderer = GetComponent<MeshRenderer>();
    // Source 0 would copy the first material onto itself, so it is skipped; with two materials
    // only source 1 passes.
    if (!renderer || source <= 0 || static_cast<std::size_t>(source) >= renderer->materials.size()) return;
    renderer->materials[0].color = renderer->materials[static_cast<std::size_t>(source)].color;
}

void RegisterSceneHelperTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    r.Component<ButtonKey>("ButtonKey")
        .Base<Behaviour>()
        .Field("action", &ButtonKey::action)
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
