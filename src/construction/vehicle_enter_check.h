#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The ray zone over a road level's work area: the leveler/ripper and the road roller coming in
/// switch on the terrain ray of the stage in play and open its exit gate. The rays stay on until
/// the machine leaves the zone: they work only where the tool touches the ground.
class VehicleEnterCheck : public Behaviour {
public:
    std::vector<Ref<GameObject>> RippRays;  ///< the ripper's rays: 0 and 1 rip, 2 is switched off
    Ref<GameObject> LevelerRay;             ///< the leveler's ray
    Ref<GameObject> RoadRollerRay;          ///< the roller's ray
    Ref<GameObject> Exit;        ///< exit gate of the leveling and rolling passes; child 0 its arrow
    Ref<GameObject> SecondExit;  ///< exit gate of the ripping pass

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    /// Switches the leveler's and the roller's rays off.
    void DeactiveRay();

private:
    void OpenExit();
};

}  // namespace gw
