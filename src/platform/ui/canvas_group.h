#pragma once

#include "platform/core/behaviour.h"

namespace gw {

class GameObject;

/// What the CanvasGroups above an object make of it.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Fades and locks a whole UI subtree. Nested groups multiply their alpha and AND their flags, up to
/// and including a group with `ignoreParentGroups`. A disabled group has no effect.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;          ///< 0..1, multiplies the alpha of everything below
    bool interactable = true;    ///< false: the controls below take no input (and show as disabled)
    bool blocksRaycasts = true;  ///< false: the pointer passes through everything below
    bool ignoreParentGroups = false;

    void SetAlpha(float value) { alpha = value; }
    /// The group's effect combined with the state from the groups above it.
    GroupState Apply(const GroupState& above) const;
    /// The state of `object` under the enabled groups on it and on its ancestors.
    static GroupState StateOf(const GameObject& object);
};

}  // namespace gw
