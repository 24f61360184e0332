/*
 * Undoes arm movements that push the working end into the ground. Both update hooks run Check,
 * which measures the lowest clearance, restores the joint rotations saved by the previous call if
 * the end has sunk, and then saves pose and clearance as the baseline for the next call.
 */
#include "training/arm_ground_guard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/packages/camera_clearance.h"
#include "platform/reflect/type_registry.h"

namespace gw {

namespace {

float Above(const Vector3& p) {
    const float ground = GroundHeightUnder(p);
    // Without ground below, the point counts as extremely high, so it never triggers a restore.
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
        for (int i = 0; i < carrier->childCount(); ++i) {
            const Transform* load = carrier->GetChild(i);
            if (load->gameObject()->activeInHierarchy()) lowest = std::min(lowest, Above(load->position()));
        }
    }
    return lowest;
}

void ArmGroundGuard::FixedUpdate() {
    Check();
}

void ArmGroundGuard::LateUpdate() {
    Check();
}

void ArmGroundGuard::Check() {
    float lowest = LowestClearance();
    // Both tests must hold. With clearance 0.05 and a last value of 0.03, a drop to 0.01 is
    // undone, but a rise to 0.04 stands although it is still too low. The 1e-4 margin ignores tiny
    // numerical changes.
    const bool sank = lowest < clearance && lowest < m_lowest - 1e-4f;
    // The first call has no pose to return to, and a joint list of another length would no longer
    // match the saved rotations by index.
    if (sank && m_hasPose && m_pose.size() == joints.size()) {
        for (std::size_t i = 0; i < joints.size(); ++i) {
            if (joints[i]) joints[i]->SetLocalRotation(m_pose[i]);
        }
        // Measured again so that the saved clearance belongs to the restored pose; keeping the
        // sunken value would let the end creep lower call by call.
        lowest = LowestClearance();
    }
    // A missing joint still gets an entry, which keeps the indices in step with joints.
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
        .Field("clearance", &ArmGroundGuard::clearance);
}

}  // namespace gw
