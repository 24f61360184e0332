#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;

/// The watch-video button: shown exactly while a rewarded video is ready; a video watched to the
/// end pays 1000 coins.
class WatchVideoGetCoins : public Behaviour {
public:
    Ref<GameObject> UI;  ///< the watch-video button
    bool CanShow = false;

    static constexpr int kRewardCoins = 1000;

    void LateUpdate() override;
    /// Shows a rewarded video (button hook).
    void WatchVideoAndGetCoins();
};

}  // namespace gw
