#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Transform;

/// A hydraulic cylinder between two pins of a machine's arm. The barrel is this object: its
/// origin is the base pin, fixed on its parent, and it turns so that its forward axis aims at
/// `target`, the pin on the part the cylinder moves. The rod is a child whose origin is the rod's
/// eye; it slides along the barrel's forward axis so that the eye sits on `target`. The barrel keeps
/// its rest roll: its up axis stays in the plane of its rest up axis and the aim.
///
/// A telescopic cylinder (a tipper's hoist) lists its inner stages, outermost first: each is a tube
/// whose origin is its front end, and with the pins `length` apart they spread evenly between
/// `closedLength` and the rod's eye (all at `closedLength` and below it).
///
/// It follows after the joints have moved (late in every frame) and once when it starts, so the
/// two ends stay on their pins whatever the joints do.
class HydraulicCylinder : public Behaviour {
public:
    Ref<Transform> target;  ///< the pin the rod's eye is attached to
    Ref<Transform> rod;     ///< the rod, a child of this object
    std::vector<Ref<Transform>>
        stages;                 ///< telescopic stages between barrel and rod, children of this object
    float closedLength = 0.0f;  ///< m between the pins with every stage in

    /// Aims the barrel at the target and slides the rod onto it.
    void Follow();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    Vector3 m_restUp = Vector3::up();  ///< the barrel's rest up axis, in its parent's space
};

}  // namespace gw
