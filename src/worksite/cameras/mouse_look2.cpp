/*
 * Update lets a held drag through only when the pointer is off the UI, then passes the frame's
 * axes to the static Look, which keeps no state and stores the pitch in the caller's rotationY.
 */
#include "worksite/cameras/mouse_look2.h"

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/event_system.h"

namespace gw {

void MouseLook2::Start() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->freezeRotation = true;
}

void MouseLook2::Update() {
    if (!Input::GetMouseButton(0)) return;
    if (EventSystem* events = EventSystem::current.Get(); events && events->IsPointerOverGameObject()) return;

    Look(*transform(), axes, Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"), sensitivityX, sensitivityY,
         minimumY, maximumY, rotationY);
}

void MouseLook2::Look(Transform& self, RotationAxes axes, float mouseX, float mouseY, float sensitivityX,
                      float sensitivityY, float minimumY, float maximumY, float& rotationY) {
    if (axes == RotationAxes::MouseX) {
        self.Rotate(Vector3(0.0f, mouseX * sensitivityX, 0.0f));
        return;
    }
    const float yaw = self.localEulerAngles().y + (axes == RotationAxes::MouseXAndY ? mouseX * sensitivityX : 0.0f);
    // Pitch is accumulated rather than read back, since a pose of -10 degrees can read as 350 and
    // break the clamp. At 58, a mouseY of 1 with gain 5 gives 63, held at 60.
    rotationY = Mathf::Clamp(rotationY + mouseY * sensitivityY, minimumY, maximumY);
    self.SetLocalEulerAngles(Vector3(-rotationY, yaw, 0.0f));
}

}  // namespace gw
