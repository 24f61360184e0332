/*
 * Reads a joystick each physics step and turns the truck body's local rotation toward one of two
 * pose objects.
 */
#include "training/truck_back_handler.h"

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/on_screen_joystick.h"

namespace gw {

void TruckBackHandler::Start() {
    if (!JoyStick) JoyStick = GetComponent<OnScreenJoystick>();
}

void TruckBackHandler::FixedUpdate() {
    VerticalMovement = JoyStick ? JoyStick->Vertical() : 0.0f;
    FingerDown = HorizontalMovement != 0.0f;
    // A centred stick has to leave here, because the choice below would take zero for a push down
    // and lower the body.
    if (VerticalMovement == 0.0f || !TruckBBackObj) return;
    GameObject* pose = VerticalMovement > 0.0f ? BackUpperLimit.Get() : BackLowerLimit.Get();
    if (!pose) return;
    Transform* body = TruckBBackObj->transform();
    body->SetLocalRotation(
        Quaternion::Slerp(body->localRotation(), pose->transform()->localRotation(), 0.5f * Time::deltaTime));
}

}  // namespace gw
