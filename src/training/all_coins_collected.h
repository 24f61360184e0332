#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Transform;

/// The coin lesson's end: once every coin under `coins` has been taken (hidden) while the clock
/// still runs, the level countdown stops and the level completes, once.
class AllCoinsCollected : public Behaviour {
public:
    Ref<Transform> coins;   ///< the coins' parent
    bool reported = false;  ///< the completion has been reported

    void Update() override;
};

}  // namespace gw
