#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class GameObject;
class ParticleEffect;
class Transform;

/// Material pouring out of a tipping body or a bucket: its particle effect emits while the part is
/// tipped past `tipAngle` (the angle between the part's `openSide` axis and the world's up) and, when
/// `load` is set, while that object (the heap in the body) is shown. Put it with a downward
/// ParticleEffect at the part's lip, as a child of the part.
class FallingMaterial : public Behaviour {
public:
    Ref<Transform> tippingPart;    ///< the body or bucket; none: this object's parent
    Vector3 openSide{0, 1, 0};     ///< the part's local axis that points up when it holds its load
    float tipAngle = 35.0f;        ///< degrees of tip past which material falls
    Ref<GameObject> load;          ///< the load; none: always loaded
    Ref<ParticleEffect> material;  ///< none: the effect on this object

    /// Degrees between the part's open side and the world's up now.
    float TipAngle() const;

    void Start() override;
    void Update() override;
};

}  // namespace gw
