#pragma once

#include "construction/rock_tool.h"

namespace gw {

/// On the rock breaker's drill volume: a rock under the spinning drill for 3 s breaks and falls
/// (its body is let go, its colliders turn solid, it is gone 0.5 s later). Every fourth rock the
/// drills break reports the task to the train-track controller.
class DrillCrush : public RockTool {
public:
    /// Rocks broken by drills since the last report; back to 0 when a level starts.
    static inline int RocksDropCount = 0;

protected:
    bool Spinning() const override;
    float Cap() const override { return 3.5f; }
    float BreakAt() const override { return 3.0f; }
    void Break(GameObject& rock) override;
    void ResetCount() override { RocksDropCount = 0; }
};

}  // namespace gw
