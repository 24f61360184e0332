#pragma once

#include "app/brix_gameplay_settings.h"
#include "platform/core/behaviour.h"

namespace gw {

/// Sets the vertical-sync count and the target frame rate when it starts.
class FrameRate : public Behaviour {
public:
    vSyncCountType vSync = vSyncCountType::DontvSync;
    int TargetFrameRate = 60;  ///< frames per second

    void Start() override;
};

}  // namespace gw
