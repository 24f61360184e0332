#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gw {

/// A loose tyre, pipe or pillar of the hook lessons. Once the hook has taken it (it is a child of
/// the hook's CollectObjects volume) it hangs plumb, its `centre` swinging in straight below the
/// hook and keeping the height it was taken at; its colliders become volumes so that it is no part
/// of the excavator's solid shape; and it never goes into the ground: lowered further, it rests on
/// the ground and the hook goes slack.
class HookedLoad : public Behaviour {
public:
    Vector3 centre{};      ///< the item's own point that hangs under the hook (its middle)
    float bottom = 0.0f;   ///< metres from the item's origin down to its lowest point, as it lies
    float settle = 0.15f;  ///< seconds in which a load taken off-centre swings in under the hook
    bool carried = false;  ///< hanging from the hook
    Vector3 hangOffset{};  ///< metres from the hook to the item's centre, in the hook's heading
    float hangYaw = 0.0f;  ///< degrees of the item's heading relative to the hook's when taken
    Vector3 tilt{};        ///< the item's own x and z angles when taken, degrees

    void LateUpdate() override;

private:
    void Take(const Transform& hook);
};

}  // namespace gw
