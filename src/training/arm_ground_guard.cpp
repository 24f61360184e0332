/*
 * Judges the arm after it has moved and puts joint rotations back when the move made matters
 * worse. Each physics step and each late update run Check, which compares ground clearance with
 * the last look, then CheckSolid, which compares depth inside solid colliders. The two remember
 * separate poses for separate joint lists. Being too deep is not enough to undo a move; it must
 * also have gone deeper, so the arm can always work its way out.
 */
#include "training/arm_ground_guard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/packages/camera_clearance.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/reflect/type_registry.h"

namespace gw {

namespace {

float Above(const Vector3& p) {
    const float ground = GroundHeightUnder(p);
    // Without a finite ground height the point counts as unlimited clearance, so it never becomes
    // the lowest one.
    if (!std::isfinite(ground)) return std::numeric_limits<float>::max();
    return p.y - ground;
}

}  // namespace

float ArmGroundGuard::LowestClearance() const {
    float lowest = std::numeric_limits<float>::max();
    for (const Ref<Transform>& point : points) {
        if (point && point->gameObject()->activeInHierarchy())
            lowest = std::min(lowest, Above(point->position()));
    }
    for (const Ref<Transform>& carrier : carriers) {
        if (!carrier || !carrier->gameObject()->activeInHierarchy()) continue;
        // Only direct children are measured, each at its origin.
        for (int i = 0; i < carrier->childCount(); ++i) {
            const Transform* load = carrier->GetChild(i);
            if (load->gameObject()->activeInHierarchy()) lowest = std::min(lowest, Above(load->position()));
        }
    }
    return lowest;
}

float ArmGroundGuard::DeepestInSolid() const {
    Transform* self = transform();
    auto ignore = [&](const Collider& c) {
        const Transform* t = c.transform();
        if (t == self || t->IsChildOf(self)) return true;  // the machine and what it carries
        for (const std::string& tag : passThrough) {
            if (c.gameObject()->CompareTag(tag)) return true;
        }
        return false;
    };
    std::vector<Collider*> arm;
    for (const Ref<Transform>& joint : solidJoints) {
        if (!joint) continue;
        for (Collider* c : joint->gameObject()->GetComponentsInChildren<Collider>()) {
            // A listed joint may lie below another listed joint, which would bring the same
            // collider in twice.
            if (!c->isTrigger && std::find(arm.begin(), arm.end(), c) == arm.end()) arm.push_back(c);
        }
    }
    float deepest = 0.0f;
    for (Collider* c : arm) deepest = std::max(deepest, Physics::Penetration(*c, ignore));
    return deepest;
}

std::vector<Quaternion> ArmGroundGuard::SolidPose() const {
    std::vector<Quaternion> pose;
    // An unset joint still gets an entry, so that indexes in the pose match those in
    // `solidJoints`.
    for (const Ref<Transform>& joint : solidJoints) pose.push_back(joint ? joint->localRotation() : Quaternion{});
    return pose;
}

void ArmGroundGuard::SetSolidPose(const std::vector<Quaternion>& pose) {
    for (std::size_t i = 0; i < solidJoints.size() && i < pose.size(); ++i) {
        if (solidJoints[i]) solidJoints[i]->SetLocalRotation(pose[i]);
    }
}

void ArmGroundGuard::CheckSolid() {
    if (solidJoints.empty()) return;
    std::vector<Quaternion> pose = SolidPose();
    if (pose == m_solidPose) return;  // the arm has not moved: nothing new to look at
    float depth = DeepestInSolid();
    // With the default tolerance 0.04, a depth of 0.06 is tried against the remembered pose. If
    // that pose gives 0.05, the arm stays there; if it gives 0.08, the move was outward and is put
    // back on. At the first look no pose is remembered, so the present one is accepted at whatever
    // depth.
    if (depth > solidTolerance && m_solidPose.size() == pose.size()) {
        // In deeper than it may go: compare with where it was, as things stand now (a truck may have
        // come up to it since), and let the move stand only if it takes the arm no deeper.
        SetSolidPose(m_solidPose);
        const float before = DeepestInSolid();
        if (depth > before + 1e-4f) return;
        SetSolidPose(pose);
    }
    m_solidPose = std::move(pose);
}

void ArmGroundGuard::FixedUpdate() {
    Check();
    CheckSolid();
}

void ArmGroundGuard::LateUpdate() {
    Check();
    CheckSolid();
}

void ArmGroundGuard::Check() {
    float lowest = LowestClearance();
    // With clearance 0.05 and a last look at 0.04, a drop to 0.02 is undone, while a rise from
    // -0.10 to -0.06 stands. The 1e-4 margin keeps rounding from counting as sinking.
    const bool sank = lowest < clearance && lowest < m_lowest - 1e-4f;
    if (sank && m_hasPose && m_pose.size() == joints.size()) {
        for (std::size_t i = 0; i < joints.size(); ++i) {
            if (joints[i]) joints[i]->SetLocalRotation(m_pose[i]);
        }
        // Measured again so that `m_lowest` belongs to the pose stored below, not to the rejected
        // one.
        lowest = LowestClearance();
    }
    m_pose.clear();
    for (const Ref<Transform>& joint : joints)
        m_pose.push_back(joint ? joint->localRotation() : Quaternion{});
    m_lowest = lowest;
    m_hasPose = true;
}

void RegisterArmGroundGuardType() {
    TypeRegistry::Get()
        .Component<ArmGroundGuard>("ArmGroundGuard")
        .Base<Behaviour>()
        .Field("joints", &ArmGroundGuard::joints)
        .Field("points", &ArmGroundGuard::points)
        .Field("carriers", &ArmGroundGuard::carriers)
        .Field("clearance", &ArmGroundGuard::clearance)
        .Field("solidJoints", &ArmGroundGuard::solidJoints)
        .Field("passThrough", &ArmGroundGuard::passThrough)
        .Field("solidTolerance", &ArmGroundGuard::solidTolerance);
}

}  // namespace gw
