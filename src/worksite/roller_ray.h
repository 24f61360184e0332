#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/terrain/terrain_data.h"
#include "worksite/down_ray.h"

namespace gw {

class GameObject;
class Transform;

/// The road roller's downward ray (4 m), on while the roller rolls the work area. Every frame its
/// ray finds the terrain and the drum rests on the ground, the band under the drum is rolled: its
/// starting heights, `compaction` metres lower (the furrows pressed out, the bed compacted), and it
/// is laid with asphalt, so the road grows behind the roller; the metres rolled count as the
/// rolling pass's work.
class RollerRay : public Behaviour {
public:
    static constexpr float kReach = 4.0f;  ///< metres

    Ref<GameObject> Drum;      ///< the drum (its centre); none: the machine's "Drum"
    float drumWidth = 2.2f;    ///< m across the drum
    float drumRadius = 0.78f;  ///< m
    float groundGap = 0.25f;   ///< m between the drum and the ground that still counts as on it
    float compaction = 0.03f;   ///< m the rolled ground settles lower than it started
    std::string paintLayer = "asphalt";
    float paintWeight = 1.0f;

    void Update() override;
    void OnDisable() override;

    bool onGround() const { return m_onGround; }

private:
    Transform* DrumCentre() const;

    TravelMeter m_travel;
    HeightRect m_band;
    bool m_onGround = false;
};

}  // namespace gw
