#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gw {

class MeshRenderer;
class Transform;

/// Shows a tracked machine's motion, on the object with its Rigidbody. Each track runs at the
/// machine's forward speed plus (left) or minus (right) its turning times half the gauge, so a
/// machine turning on the spot runs its tracks in opposite senses. The distance each track has run
/// scrolls its belt's texture (MeshRenderer::uvOffset.y, in metres along the belt), and turns that
/// side's wheels (sprockets, idlers, or a roller's drum) about their own x axes as if they rolled
/// along the belt.
class TrackScroller : public Behaviour {
public:
    Ref<MeshRenderer> left;                   ///< the left track belt
    Ref<MeshRenderer> right;                  ///< the right track belt
    float gauge = 2.0f;                       ///< m between the track centres
    std::vector<Ref<Transform>> leftWheels;   ///< turned with the left track
    std::vector<Ref<Transform>> rightWheels;  ///< turned with the right track
    float wheelRadius = 0.35f;                ///< m, of the turned wheels
    float leftTravel = 0.0f;                  ///< m the left track has run forwards (read only)
    float rightTravel = 0.0f;                 ///< m the right track has run forwards (read only)

    void Update() override;
};

}  // namespace gw
