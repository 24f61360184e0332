/*
 * Folds the enabled CanvasGroups on an object and its ancestors into one state, collecting them
 * upwards and applying them downwards.
 */
#include "platform/ui/canvas_group.h"

#include <vector>

#include "platform/core/game_object.h"

namespace gw {

GroupState CanvasGroup::Apply(const GroupState& above) const {
    GroupState base = ignoreParentGroups ? GroupState{} : above;
    return {base.alpha * alpha, base.interactable && interactable, base.blocksRaycasts && blocksRaycasts};
}

GroupState CanvasGroup::StateOf(const GameObject& object) {
    // Groups from the object upwards, up to the first that ignores its parents.
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        groups.push_back(g);
        if (g->ignoreParentGroups) break;
    }
    GroupState state;
    // Outermost first, so each group receives the state from above: alphas 0.5 and 0.5 give 0.25,
    // and one false flag stays false further down.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = (*it)->Apply(state);
    return state;
}

}  // namespace gw
