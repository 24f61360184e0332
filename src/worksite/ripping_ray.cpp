#include "worksite/ripping_ray.h"

#include "construction/road_stages.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/terrain/terrain.h"
#include "worksite/increaseterrain.h"

namespace gw {

void RippingRay::Update() {
    const GroundBelow below = TerrainBelow(*this, kReach);
    const Vector3 tooth = transform()->position();
    // Measured from the ground as it was: the furrow the tooth cuts does not lift it out again.
    m_inGround = below.terrain && tooth.y - UnworkedGroundAt(below, tooth) <= groundGap;
    road::AddPassWork(road::Pass::Ripping, m_travel.Step(tooth, m_inGround) * kWorkShare);
    auto* stamp = GetComponent<increaseterrain>();
    if (!stamp) return;
    if (m_inGround) {
        stamp->myterrain = TerrainData;
        // Logged when the ripper goes into the ground, not every frame it stays there.
        if (!stamp->enabled()) Log::Info("Terrain");
        stamp->SetEnabled(true);
    } else {
        stamp->SetEnabled(false);
    }
}

void RippingRay::OnDisable() {
    m_travel.Restart();
    m_inGround = false;
    if (auto* stamp = GetComponent<increaseterrain>()) stamp->SetEnabled(false);
}

}  // namespace gw
