/*
 * Turns pointer drags into two angles, places this object on a sphere around the target and points
 * the main camera at the target. The angles persist between frames, and the position is rebuilt
 * from them each time.
 */
#include "worksite/cameras/aim_camera.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "worksite/cameras/drag_mouse_orbit.h"

namespace gw {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kHalfPi = 1.5707964f;
/// Degrees of turn per unit of pointer axis.
constexpr float kDragDegrees = 5.0f;

}  // namespace

void AimCamera::Start() {
    const Vector3 euler = transform()->eulerAngles();
    // The names cross over: x takes the turn about the y axis and y the turn about the x axis.
    x = euler.y;
    y = euler.x;
}

float AimCamera::ClampAngle(float angle, float min, float max) {
    return DragMouseOrbit::ClampAngle(angle, min, max);
}

void AimCamera::Update() {
    if (Input::GetMouseButton(0) && !Input::GetKey("left alt")) {
        f0Dir = Vector3(Input::GetAxis("Mouse X") * kDragDegrees, Input::GetAxis("Mouse Y") * -kDragDegrees,
                        0.0f);
    } else {
        f0Dir = Vector3(0.0f, 0.0f, 0.0f);
        loc_x = 0.0f;
        loc_y = 0.0f;
    }
    theta += f0Dir.x * kDegToRad;
    fai -= f0Dir.y * kDegToRad;

    // p is measured from straight up. With fai 0 it is 90 degrees and the offset is level; with
    // fai at 30 degrees it is 120, and a radius of 5 gives a height of -2.5.
    const float p = fai + kHalfPi;
    upVal.z = zoomDistance * std::cos(theta) * std::sin(p);
    upVal.x = zoomDistance * std::sin(theta) * std::sin(p);
    upVal.y = zoomDistance * std::cos(p);

    Transform* t = target.Get();
    // Without a target the angles have still advanced, but nothing moves.
    if (!t) return;
    transform()->SetPosition(upVal);
    Camera* main = Camera::main();
    if (main && (loc_x != 0.0f || loc_y != 0.0f)) {
        const Transform* view = main->transform();
        t->Translate(view->up() * loc_y + view->right() * loc_x, Space::World);
    }
    transform()->SetPosition(upVal + t->position());
    if (main) main->transform()->LookAt(t->position());
}

}  // namespace gw
