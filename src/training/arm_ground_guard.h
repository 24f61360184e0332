#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gw {

class Transform;

/// Keeps the excavator's working end out of the ground. At every physics step (and at the end of
/// each frame) it looks at
/// its watched points (the bucket's lip and back, the hook) and at the objects hanging from its
/// carriers (a lifted trench box or cylinder, a hooked tyre: their origins are their bases). When
/// the lowest of them has gone under the ground (less than `clearance` above it) and lower than it
/// was, the boom and stick (`joints`) go back to the pose of the last look; moves that raise it,
/// hold it, swing it or work the bucket alone stand. A load picked up from the ground can thus be
/// lifted but not pushed down into it. Whether it runs before or after the arm controls in a step,
/// a step that sank the end is undone before the physics (or the drawing) sees more than one step of it.
///
/// With `solidJoints` it also keeps the arm out of what is solid around it: trucks, props, rocks.
/// The solid colliders below those joints (upper body, boom, stick, bucket, hook and what hangs
/// from them) may touch such things but not go into them further than `solidTolerance`; a move of
/// the joints that takes them deeper in is put back, one that takes them out stands. What the arm
/// works into — the ground, the heaps, the loads it picks up and the rails it has laid ("Laid") —
/// is named by `passThrough` tags.
class ArmGroundGuard : public Behaviour {
public:
    std::vector<Ref<Transform>> joints;    ///< put back when the end goes into the ground
    std::vector<Ref<Transform>> points;    ///< watched points of the arm
    std::vector<Ref<Transform>> carriers;  ///< their children's bases are watched too
    float clearance = 0.05f;               ///< m kept above the ground
    std::vector<Ref<Transform>> solidJoints;  ///< put back when the arm goes into something solid
    std::vector<std::string> passThrough = {"Terrain", "GravelStones", "Sand",  "Box",  "DummyBox",
                                            "Cylinder", "Tyres",       "Pipes", "Pillars", "Rail",
                                            "RailPatch", "Laid"};
    float solidTolerance = 0.04f;  ///< m the arm may go into something solid (contact slop)

    void FixedUpdate() override;
    void LateUpdate() override;

    /// The lowest watched point's height above the ground, m (a large number with none or no ground).
    float LowestClearance() const;
    /// How deep the arm's solid colliders go into solid things that are not the machine's own and
    /// not passed through, m (0 when they only touch or meet none).
    float DeepestInSolid() const;

private:
    void Check();
    void CheckSolid();
    std::vector<Quaternion> SolidPose() const;
    void SetSolidPose(const std::vector<Quaternion>& pose);

    std::vector<Quaternion> m_pose;  ///< the joints' local rotations last frame
    float m_lowest = 0.0f;
    bool m_hasPose = false;
    std::vector<Quaternion> m_solidPose;  ///< the solid joints' last pose let stand
};

/// Registers ArmGroundGuard. Called by RegisterTrainingTypes.
void RegisterArmGroundGuardType();

}  // namespace gw
