#pragma once

#include "platform/core/behaviour.h"

namespace gw {

class BoxCollider;
class Component;

/// The box collider of the parent of `part`'s object (the bucket's solid box), or null.
BoxCollider* ParentBoxCollider(const Component& part);

/// Times one dig of the bucket's digging object. DisableScript switches the object's own box
/// collider off (no new entry registers) and, 0.5 s later, DisableNow stops the stamp and gives the
/// bucket its solid box back; 3 s after that EnableDigCollider switches the collider on again. So a
/// dig stamps for 0.5 s and the next one can register 3.5 s after the previous entry.
class DiggTerrainDeActive : public Behaviour {
public:
    static constexpr float kStampSeconds = 0.5f;
    static constexpr float kCoolSeconds = 3.0f;

    /// Starts one dig's timing.
    void DisableScript();
    /// Scheduled "DisableNow": the stamp stops, the bucket's box is solid again.
    void DisableNow();
    /// Scheduled "EnableDigCollider": the digging object can register the next dig.
    void EnableDigCollider();
};

}  // namespace gw
