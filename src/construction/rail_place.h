#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// A rail target zone: each rail that arrives is taken away and the next placed rail is shown;
/// from the sixth rail on, each one reports the task to the train-track controller at once.
class RailPlace : public Behaviour {
public:
    int railCount = 0;                        ///< rails received
    std::vector<Ref<GameObject>> railTracks;  ///< placed rails, shown one by one
    bool load = false;                        ///< a rail arrived since the last frame

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
