#include "worksite/cameras/drag_mouse_orbit.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"
#include "worksite/cameras/drag_mouse_config.h"

namespace gw {

namespace {

/// Gain applied to a frame's pointer axis before it turns the view.
constexpr float kDragGain = 0.02f;

}  // namespace

void DragMouseOrbit::OnEnable() {
    // Carry on from where the previous camera looked. A pose that looks up reads back as a pitch
    // near 360; taken as it stands the clamp below would throw it to the top limit.
    const Vector3 euler = transform()->eulerAngles();
    rotationYAxis = euler.y;
    rotationXAxis = Mathf::DeltaAngle(0.0f, euler.x);
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->freezeRotation = true;
    if (Transform* t = target.Get()) {
        if (DragMouseConfig* config = t->gameObject()->GetComponent<DragMouseConfig>()) config->SetDistance();
    }
}

void DragMouseOrbit::CameraSet(Transform* tar) {
    target = tar;
}

float DragMouseOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

bool DragMouseOrbit::IsPointerOverUIObject() {
    const Vector2 pointer = Input::mousePosition();
    if (UiSystem* ui = UiSystem::Find(); ui && ui->ImmediateBlocks(pointer)) return true;
    EventSystem* events = EventSystem::current.Get();
    return events && !events->RaycastAll(pointer).empty();
}

void DragMouseOrbit::LateUpdate() {
    Transform* t = target.Get();
    if (!t) {
        Log::Error("Assign Transform");
        return;
    }

    // A release ends the drag wherever it happens: a drag let go over a button must not live on
    // into the next press, which may land on a joystick and slide off it onto free screen.
    if (Input::GetMouseButtonUp(0)) dragging = false;
    EventSystem* events = EventSystem::current.Get();
    const bool controlSelected = events && events->currentSelectedGameObject();
    if (!IsPointerOverUIObject() && !controlSelected) {
        if (Input::GetMouseButtonDown(0)) {
            dragging = true;
        } else if (Input::GetMouseButton(0) && dragging) {
            velocityX += xSpeed * Input::GetAxis("Mouse X") * distance * kDragGain;
            velocityY += ySpeed * Input::GetAxis("Mouse Y") * kDragGain;
        }
    }

    // The turn per frame runs on the game's pace: at a pause's time scale the coasting, which dies
    // down on scaled time, must not go on spinning the view at full speed.
    const float pace = Mathf::Clamp01(Time::timeScale);
    rotationYAxis += velocityX * pace;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY * pace, yMinLimit, yMaxLimit);
    const Quaternion rotation = Quaternion::Euler(rotationXAxis, rotationYAxis, 0.0f);

    distance = Mathf::Clamp(distance, distanceMin, distanceMax);
    // Something between the machine and the camera pulls the camera in by the length up to the
    // hit; the next frames go on pulling while it stays between, and the clamp above brings the
    // distance back within its limits at the start of each frame.
    RaycastHit hit;
    if (Physics::Linecast(t->position(), transform()->position(), hit, Layermask)) distance -= hit.distance;

    transform()->SetPositionAndRotation(rotation * Vector3(0.0f, 0.0f, -distance) + t->position(), rotation);

    const float fraction = Time::deltaTime * smoothTime;
    velocityX = Mathf::Lerp(velocityX, 0.0f, fraction);
    velocityY = Mathf::Lerp(velocityY, 0.0f, fraction);
}

}  // namespace gw
