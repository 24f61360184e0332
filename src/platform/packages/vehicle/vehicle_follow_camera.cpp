#include "platform/packages/vehicle/vehicle_follow_camera.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/smooth_follow.h"
#include "platform/packages/vehicle/vehicle_camera_config.h"
#include "platform/render/camera.h"

namespace gw {

namespace {

float Share(float rate, float dt) {
    return 1.0f - std::exp(-rate * dt);
}

/// Heading (degrees about +Y, 0 along +Z) of a transform's forward on the ground plane.
/// A camera standing further back rises by half as much again, so it keeps looking down on the work.
float ScaledHeight(float height, float scale) {
    return height * (0.5f + 0.5f * scale);
}

float HeadingOf(const Transform& t) {
    Vector3 f = t.forward();
    f.y = 0.0f;
    if (f.SqrMagnitude() < 1e-8f) return t.eulerAngles().y;
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

}  // namespace

void VehicleFollowCamera::OnEnable() {
    m_enabledStamp = NextFollowStamp();
    Transform* t = target.Get();
    if (!t || t != m_lastTarget) return;
    // Back on the same machine (after the orbit camera, say): carry on from where the camera is.
    const Wanted w = Aim();
    Vector3 offset = transform()->position() - w.pivot;
    m_pivot = w.pivot;
    m_height = offset.y;
    offset.y = 0.0f;
    m_distance = offset.Magnitude() > 0.5f ? offset.Magnitude() : w.distance;
    m_yaw = offset.Magnitude() > 0.5f ? std::atan2(-offset.x, -offset.z) * Mathf::Rad2Deg : w.yaw;
    m_focus = w.focus;
}

VehicleFollowCamera::Wanted VehicleFollowCamera::Aim() const {
    Wanted w;
    Transform* t = target.Get();
    if (!t) return w;
    const VehicleCameraConfig* config = t->gameObject()->GetComponent<VehicleCameraConfig>();
    const Transform* swing = config ? config->swingPart.Get() : nullptr;
    if (!swing) swing = t;
    w.pivot = swing->position();
    w.pivot.y = t->position().y;
    w.yaw = HeadingOf(*swing) - (config ? config->sideAngle : 0.0f);
    const float baseHeight = config ? config->height : height;
    const float baseDistance = config ? config->distance : distance;
    const Vector3 look = w.pivot + Vector3::up() * lookAtHeight;
    const Transform* tool = config ? config->ActiveTool() : nullptr;
    w.focus = tool ? Vector3::Lerp(look, tool->position(), config->toolWeight) : look;
    const float scale = FramingScale(w.pivot, w.yaw, baseDistance, baseHeight, w.focus, tool);
    w.distance = baseDistance * scale;
    w.height = ScaledHeight(baseHeight, scale);
    return w;
}

Vector3 VehicleFollowCamera::Orbit(const Vector3& pivot, float yaw, float dist, float h) const {
    const Vector3 ahead = Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward();
    return pivot - ahead * dist + Vector3::up() * h;
}

float VehicleFollowCamera::FramingScale(const Vector3& pivot, float yaw, float dist, float h,
                                        const Vector3& focus, const Transform* tool) const {
    if (!tool) return 1.0f;
    const Camera* lens = GetComponent<Camera>();
    const float halfV = (lens ? lens->fieldOfView : 60.0f) * 0.5f * Mathf::Deg2Rad;
    const float tanV = std::tan(halfV) * toolMargin;
    const float tanH = std::tan(halfV) * (lens ? lens->aspect() : 16.0f / 9.0f) * toolMargin;
    const Vector3 toolAt = tool->position();
    // Stand back (and up, in proportion) until the tool sits well inside the picture.
    for (float scale = 1.0f; scale < 2.5f; scale += 0.1f) {
        const Vector3 p = Orbit(pivot, yaw, dist * scale, ScaledHeight(h, scale));
        const Vector3 forward = (focus - p).Normalized();
        const Vector3 right = Vector3::Cross(Vector3::up(), forward).Normalized();
        const Vector3 up = Vector3::Cross(forward, right);
        const Vector3 v = toolAt - p;
        const float z = Vector3::Dot(v, forward);
        if (z > 0.5f && std::fabs(Vector3::Dot(v, right)) <= tanH * z && std::fabs(Vector3::Dot(v, up)) <= tanV * z)
            return scale;
    }
    return 2.5f;
}

Vector3 VehicleFollowCamera::Cleared(const Vector3& focus, const Vector3& p) const {
    Transform* t = target.Get();
    // Over a low obstacle it rises to look across; behind a high one it comes in.
    const float lift = ClearingLift(focus, p, t, maxLift, collisionMargin, groundClearance, collisionMask);
    return ClearCameraPosition(focus, p + Vector3::up() * lift, t, collisionMargin, groundClearance, collisionMask);
}

Vector3 VehicleFollowCamera::LookPoint() const {
    return target ? Aim().focus : transform()->position() + transform()->forward();
}

Vector3 VehicleFollowCamera::DesiredPosition() const {
    if (!target) return transform()->position();
    const Wanted w = Aim();
    return Cleared(w.focus, Orbit(w.pivot, w.yaw, w.distance, w.height));
}

void VehicleFollowCamera::Place(float positionShare, float yawShare, float rotationShare) {
    Transform* self = transform();
    const Wanted w = Aim();
    m_pivot = Vector3::Lerp(m_pivot, w.pivot, positionShare);
    m_focus = Vector3::Lerp(m_focus, w.focus, positionShare);
    // Eased, and never faster than maxYawSpeed: coming round from far off stays a swing, not a whip.
    const float turn = Mathf::DeltaAngle(m_yaw, w.yaw) * Mathf::Clamp01(yawShare);
    const float most = yawShare >= 1.0f ? 360.0f : maxYawSpeed * Time::deltaTime;
    m_yaw += Mathf::Clamp(turn, -most, most);
    m_distance = Mathf::Lerp(m_distance, w.distance, positionShare);
    m_height = Mathf::Lerp(m_height, w.height, positionShare);
    // The orbit is eased in its angle, so the camera swings round the machine, never through it.
    // Over a low obstacle it eases up; in front of a high one it comes in at once, back out eased.
    Transform* t = target.Get();
    Vector3 p = Orbit(m_pivot, m_yaw, m_distance, m_height);
    const float lift = ClearingLift(m_focus, p, t, maxLift, collisionMargin, groundClearance, collisionMask);
    m_lift = Mathf::Lerp(m_lift, lift, positionShare);
    p.y += m_lift;
    const Vector3 clear = ClearCameraPosition(m_focus, p, t, collisionMargin, groundClearance, collisionMask);
    const Vector3 line = clear - m_focus;
    const float reach = line.Magnitude();
    if (m_reach < 0.0f || reach <= m_reach || positionShare >= 1.0f)
        m_reach = reach;
    else
        m_reach = Mathf::Lerp(m_reach, reach, positionShare);
    if (reach > 1e-4f) p = m_focus + line * (m_reach / reach);
    else p = clear;
    const Vector3 look = m_focus - p;
    Quaternion q = self->rotation();
    if (look.SqrMagnitude() > 1e-6f) q = Quaternion::Slerp(q, Quaternion::LookRotation(look), rotationShare);
    self->SetPositionAndRotation(p, q);
}

void VehicleFollowCamera::SnapToTarget() {
    Transform* t = target.Get();
    if (!t) return;
    m_lastTarget = t;
    const Wanted w = Aim();
    m_pivot = w.pivot;
    m_focus = w.focus;
    m_yaw = w.yaw;
    m_distance = w.distance;
    m_height = w.height;
    m_lift = 0.0f;
    m_reach = -1.0f;
    Place(1.0f, 1.0f, 1.0f);
}

void VehicleFollowCamera::LateUpdate() {
    // One follow behaviour moves the camera at a time: the one switched on last.
    if (auto* walking = GetComponent<SmoothFollow>(); walking && walking->enabled()) {
        if (walking->enabledStamp() > m_enabledStamp) {
            SetEnabled(false);
            return;
        }
        walking->SetEnabled(false);
    }
    Transform* t = target.Get();
    if (!t) {
        m_lastTarget = nullptr;
        return;
    }
    if (t != m_lastTarget) {
        SnapToTarget();
        return;
    }
    const float dt = Time::deltaTime;
    Place(Share(positionDamping, dt), Share(yawDamping, dt), Share(rotationDamping, dt));
}

}  // namespace gw
