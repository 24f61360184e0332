#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class Text;
class Transform;

/// The coin lesson's end: once every coin under `coins` has been taken (hidden) while the clock
/// still runs, the level countdown stops and the level completes, once. When the clock runs out
/// first, `timeUpText` (on the time-up screen) says how many coins were taken.
class AllCoinsCollected : public Behaviour {
public:
    Ref<Transform> coins;   ///< the coins' parent
    bool reported = false;  ///< the completion has been reported
    Ref<Text> timeUpText;   ///< the time-up screen's message

    int Taken() const;
    void Update() override;
    /// R: every coin back, the clock back to the full two minutes (running again once the engine
    /// runs). Nothing once the lesson has ended (completed or out of time).
    void ResetLesson();
};

}  // namespace gw
