#pragma once

#include "construction/rock_tool.h"
#include "platform/core/ref.h"

namespace gw {

/// On the blader's blade volume: a rock under the spinning blade for 4 s is replaced by a heap of
/// small rocks. Every third rock the blades break reports the task to the train-track controller.
class BladeCutter : public RockTool {
public:
    /// Rocks broken by blades since the last report; back to 0 when a level starts.
    static inline int RocksDropCount = 0;
    Ref<GameObject> SmallrocksParent;  ///< template of the heap of small rocks left by a broken rock

protected:
    bool Spinning() const override;
    float Cap() const override { return 4.5f; }
    float BreakAt() const override { return 4.0f; }
    void Break(GameObject& rock) override;
    void ResetCount() override { RocksDropCount = 0; }
};

}  // namespace gw
