#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Transform;

/// Keeps a guidance arrow out from behind the HUD: each frame, after whoever places the arrow has
/// placed it, the arrow is lowered by the least amount, in steps of `step`, that shows it on screen
/// clear of every control and panel drawn under `hud` and `panels` (raised only when no lower place
/// is clear).
/// The place it was given stays its home, to which it returns as soon as that is clear. An arrow
/// that no such move frees (its target itself lies behind a button) stays at home.
class ClearOfHud : public Behaviour {
public:
    Ref<Transform> hud;      ///< the HUD's root; its drawn children are kept clear of
    std::vector<Ref<Transform>> panels;  ///< more roots kept clear of while shown (the goal's card)
    float maxDrop = 1.2f;    ///< metres the arrow may go below its home
    float maxRise = 1.5f;    ///< metres it may go above it
    float step = 0.1f;       ///< metres between two tried heights
    float margin = 6.0f;     ///< pixels kept between the arrow and a control
    float shift = 0.0f;      ///< metres the arrow stands above (+) or below (-) its home now

    void LateUpdate() override;

private:
    /// Whether the arrow, with its tip at `tip`, shows clear of the HUD (or off screen).
    bool Clear(const Vector3& tip) const;
    Vector3 m_home{};
    Vector3 m_placed{};
    bool m_placedOnce = false;
};

}  // namespace gw
