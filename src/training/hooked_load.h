#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gw {

/// A loose tyre, pipe or pillar of the hook lessons. Once the hook has taken it (it is a child of
/// the hook's CollectObjects volume) it hangs plumb below the hook where it was taken, its colliders
/// turned into volumes so that it is no part of the excavator's solid shape, and it never goes into
/// the ground: lowered further, it rests on the ground and the hook goes slack.
class HookedLoad : public Behaviour {
public:
    float bottom = 0.0f;   ///< metres from the item's origin down to its lowest point (negative: below)
    bool carried = false;  ///< hanging from the hook
    Vector3 hangOffset{};  ///< metres from the hook to the item when taken, in the hook's heading
    float hangYaw = 0.0f;  ///< degrees of the item's heading relative to the hook's when taken
    Vector3 tilt{};        ///< the item's own x and z angles when taken, degrees

    void LateUpdate() override;

private:
    void Take(const Transform& hook);
};

}  // namespace gw
