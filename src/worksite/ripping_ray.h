#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "worksite/down_ray.h"

namespace gw {

class Terrain;

/// One tooth of the ripper, with its downward ray (3 m) and its own stamp. While the ray finds the
/// terrain and the tooth is in the ground (lowered to within `groundGap` of the surface), the stamp
/// is armed on `TerrainData` and cuts a furrow where the tooth goes, and the metres ripped count
/// (each of the two teeth half) as the ripping pass's work. Raised, or over anything else, the stamp
/// is off: no furrow where the ripper did not go into the ground.
class RippingRay : public Behaviour {
public:
    Ref<Terrain> TerrainData;  ///< the terrain the ripper works on
    float groundGap = 0.33f;   ///< m above the surface the tooth's point may be and still rip

    static constexpr float kReach = 3.0f;     ///< metres
    static constexpr float kWorkShare = 0.5f; ///< each tooth's share of the metres ripped

    void Update() override;
    void OnDisable() override;

    bool inGround() const { return m_inGround; }

private:
    TravelMeter m_travel;
    bool m_inGround = false;
};

}  // namespace gw
