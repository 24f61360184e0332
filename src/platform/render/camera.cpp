/*
 * Keeps the list of enabled cameras and converts between world space and screen pixels. OnEnable
 * and OnDisable maintain the list, and main and allCameras choose from it by depth. Both point
 * conversions use the same focal factor and screen size, so one undoes the other for points
 * clearly in front of the camera.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

namespace gw {
namespace {
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> list;
    return list;
}

// At least one pixel each way, so aspect and the pixel conversions never divide by zero.
Vector2 ScreenPixels() {
    Vector2 s = Input::screenSize();
    return {std::max(s.x, 1.0f), std::max(s.y, 1.0f)};
}
}  // namespace

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : LiveCameras()) {
        // The strict comparison keeps the earliest enabled camera when depths are equal.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, leaving the shared list in the enabling order that main uses for ties.
    std::vector<Camera*> out = LiveCameras();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::OnEnable() {
    LiveCameras().push_back(this);
}

void Camera::OnDisable() {
    auto& list = LiveCameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

float Camera::aspect() const {
    Vector2 s = ScreenPixels();
    return s.x / s.y;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector2 s = ScreenPixels();
    // At 60 degrees f is about 1.732, so a point 1 up and 1.732 ahead gets ndcY 1, the top edge of
    // the screen.
    const float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // A point on the camera plane has no projection; keep it finite.
    const float z = std::fabs(view.z) < 1e-6f ? 1e-6f : view.z;
    const float ndcX = view.x * f / aspect() / z;
    const float ndcY = view.y * f / z;
    // Returns the true view depth, not the adjusted z, so its sign still tells front from behind.
    return {(ndcX + 1.0f) * 0.5f * s.x, (ndcY + 1.0f) * 0.5f * s.y, view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 s = ScreenPixels();
    const float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float ndcX = screen.x / s.x * 2.0f - 1.0f;
    const float ndcY = screen.y / s.y * 2.0f - 1.0f;
    const Vector3 view{ndcX * aspect() / f * screen.z, ndcY / f * screen.z, screen.z};
    return transform()->position() + transform()->rotation() * view;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    // Two points on the same pixel, a metre apart in depth, give the direction.
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

}  // namespace gw
