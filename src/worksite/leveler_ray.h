#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/terrain/terrain_data.h"
#include "worksite/down_ray.h"

namespace gw {

class GameObject;
class Transform;

/// The leveler's downward ray (6 m), on while the machine levels the work area. Every frame its
/// ray finds the terrain and the blade is down on the ground (its edge within `groundGap` of it),
/// the ground in a band under the blade gets its starting heights back — a pit elsewhere stays
/// until the blade reaches it — and the metres driven so count as the leveling pass's work. With
/// the blade up it changes nothing and counts nothing.
class LevelerRay : public Behaviour {
public:
    static constexpr float kReach = 6.0f;  ///< metres

    Ref<GameObject> Blade;    ///< the blade's cutting edge; none: "LevelerPivot/Blade" of the machine
    float bladeWidth = 3.0f;  ///< m across the blade
    float groundGap = 0.1f;   ///< m above the ground the edge may be and still count as down

    void Update() override;
    void OnDisable() override;

    /// The blade was down on the ground at the last frame.
    bool bladeDown() const { return m_down; }

private:
    Transform* BladeEdge() const;

    TravelMeter m_travel;
    HeightRect m_band;
    bool m_down = false;
};

}  // namespace gw
