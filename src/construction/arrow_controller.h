#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// One arrow of a chain of guidance arrows. When what it guides (a collider tagged "Chain" or
/// "Cylinder") enters its trigger volume, the arrow hides itself and shows the next one. A chain
/// only moves forward.
class ArrowController : public Behaviour {
public:
    Ref<GameObject> NextArrow;  ///< the arrow that follows this one; empty for the last arrow

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
