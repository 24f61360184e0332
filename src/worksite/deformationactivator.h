#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class Terrain;

/// The work area of the road levels, a trigger volume on the terrain object. The bucket's digging
/// object entering it arms its stamp and starts one dig, of which at most four are counted on the
/// train-track controller (each hides the level's excavation-area marker); the leveler's blade
/// entering it arms the blade's stamp. At the start of a road level (6 and above) the terrain's
/// heights are put back.
class deformationactivator : public Behaviour {
public:
    Ref<Terrain> TerrainData;                     ///< the terrain the stamps are armed with
    std::vector<Ref<GameObject>> ExcavationArea;  ///< excavation-area markers of levels 6 to 10

    static constexpr int kCountedDigs = 4;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace gw
