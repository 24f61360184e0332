/*
 * Turns its object from pointer movement while button 0 is held, with pitch kept in rotationY and
 * yaw kept in the transform itself.
 */
#include "worksite/cameras/mouse_look2.h"

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/event_system.h"

namespace gw {

void MouseLook2::Start() {
    // Keeps physics from turning the body against the look.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->freezeRotation = true;
}

void MouseLook2::Update() {
    if (!Input::GetMouseButton(0)) return;
    if (EventSystem* events = EventSystem::current.Get(); events && events->IsPointerOverGameObject()) return;

    Transform* self = transform();
    if (axes == RotationAxes::MouseX) {
        self->Rotate(Vector3(0.0f, Input::GetAxis("Mouse X") * sensitivityX, 0.0f));
        return;
    }
    const float yaw = self->localEulerAngles().y +
                      (axes == RotationAxes::MouseXAndY ? Input::GetAxis("Mouse X") * sensitivityX : 0.0f);
    // Clamping the stored sum avoids reading pitch back from Euler angles: 58 plus one unit at
    // gain 5 gives 63, held at 60 and applied as -60.
    rotationY = Mathf::Clamp(rotationY + Input::GetAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
    self->SetLocalEulerAngles(Vector3(-rotationY, yaw, 0.0f));
}

}  // namespace gw
