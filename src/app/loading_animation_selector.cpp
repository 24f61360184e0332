/*
 * Keeps the chosen tagged icon of the loading screen active and the others inactive. Update
 * collects the tagged children afresh each frame and applies LoadedAnimationIndex to them.
 * Finalize destroys the icons that were not chosen, which also ends the error Update logs while
 * more than one remains.
 */
#include "app/loading_animation_selector.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace gw {

namespace {

constexpr const char* kIconTag = "AnimatedIcon";

// Returns a separate list, so Finalize can destroy children without disturbing the sequence it
// walks.
std::vector<GameObject*> TaggedChildren(const Transform& parent) {
    std::vector<GameObject*> out;
    for (Transform* child : parent.children()) {
        if (child->gameObject()->CompareTag(kIconTag)) out.push_back(child->gameObject());
    }
    return out;
}

}  // namespace

void LoadingAnimationSelector::Update() {
    std::vector<GameObject*> icons = TaggedChildren(*transform());
    names = std::vector<std::string>(icons.size());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        names[i] = icons[i]->name;
        // An index outside the list matches no icon, so all of them go inactive.
        icons[i]->SetActive(static_cast<int>(i) == LoadedAnimationIndex);
    }
    if (icons.size() > 1) Log::Error("Havent Finalized Loading Screen Animation Yet !!");
}

void LoadingAnimationSelector::Finalize() {
    std::vector<GameObject*> icons = TaggedChildren(*transform());
    // With three icons and index 2, icons 0 and 1 are destroyed and the index becomes 0. Index 5
    // would match none: all three go and the index stays 5.
    const bool keepsOne = LoadedAnimationIndex >= 0 && LoadedAnimationIndex < static_cast<int>(icons.size());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (static_cast<int>(i) != LoadedAnimationIndex) Object::DestroyImmediate(icons[i]);
    }
    // The kept icon is the only tagged child now: it stays the chosen one.
    if (keepsOne) LoadedAnimationIndex = 0;
}

}  // namespace gw
