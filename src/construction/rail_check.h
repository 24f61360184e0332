#pragma once

#include "platform/core/behaviour.h"

namespace gw {

/// A rail drop zone: each rail the hook brings into it is let go, falls turned along the zone's
/// length and is counted once (a plain piece without a HookedLoad counts at every entry); from the
/// sixth on, each one has the train-track controller advance the task 2 s later.
class RailCheck : public Behaviour {
public:
    int railCount = 0;  ///< rails received

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
