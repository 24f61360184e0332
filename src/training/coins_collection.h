#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class AudioSource;

/// The excavator's coin trigger in the coin lesson: every coin ("CoinsCollect") it meets adds 10 to
/// the controller's score, sounds, and disappears.
class CoinsCollection : public Behaviour {
public:
    Ref<AudioSource> CoinCollect;  ///< the coin sound

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
