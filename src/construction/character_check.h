#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// On the safe-distance zone of the mines task: the explode button shows while the walking
/// character stands in the zone.
class CharacterCheck : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void ShowExplode(const Collider& other, bool shown) const;
};

}  // namespace gw
