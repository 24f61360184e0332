#pragma once

#include <vector>

#include "platform/core/behaviour.h"

namespace gw {

/// The ears of the scene, usually on the main camera: spatial sources are heard from here.
class AudioListener : public Behaviour {
public:
    /// Overall loudness, 0..1, over every source.
    static inline float volume = 1.0f;
    /// True pauses every source (the mixer stops advancing them).
    static inline bool pause = false;

    /// The most recently enabled listener on an active object, or null.
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gw
