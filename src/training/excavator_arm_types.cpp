/*
 * Describes the two joystick-driven arm controls to the type registry, pairing text names with
 * pointers to their fields and methods. Both settings, such as limits and speed, and values
 * computed at run time, such as handX and the Last angles, are listed. The whole registration
 * happens once, guarded by a lookup of the first type.
 */
#include "training/excavator_arm_types.h"

#include "platform/core/game_object.h"
#include "platform/engine_types.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/reflect/type_registry.h"
#include "training/excavator_controlls.h"
#include "training/excavator_controlls_digging.h"

namespace gw {

void RegisterExcavatorArmTypes() {
    // Comes before the lookup, so it runs even on calls that go on to register nothing.
    RegisterEngineTypes();
    TypeRegistry& r = TypeRegistry::Get();
    // Finding ExcavatorControlls is taken to mean that both controls are registered, so the two
    // chains below have to stay together. Registering that type alone somewhere else would leave
    // ExcavatorControllsDigging out.
    if (r.Find<ExcavatorControlls>()) return;

    using Arm = ExcavatorControlls;
    // Arm is a shorthand for this function only; the registered name is the full one in quotes.
    // Members named here must stay public, since their addresses are taken from outside the class.
    r.Component<Arm>("ExcavatorControlls")
        .Base<Behaviour>()
        .Field("JoyStick", &Arm::JoyStick)
        .Field("TouchPad", &Arm::TouchPad)
        .Field("VerticalMovement", &Arm::VerticalMovement)
        .Field("HorizontalMovement", &Arm::HorizontalMovement)
        .Field("VerticalTouchPadMovement", &Arm::VerticalTouchPadMovement)
        .Field("HorizontalTouchPadMovement", &Arm::HorizontalTouchPadMovement)
        .Field("Excavator", &Arm::Excavator)
        .Field("FullArm", &Arm::FullArm)
        .Field("UpperLimitFullArmAngle", &Arm::UpperLimitFullArmAngle)
        .Field("LowerLimitFullArmAngle", &Arm::LowerLimitFullArmAngle)
        .Field("LastFullArmAngle", &Arm::LastFullArmAngle)
        .Field("ExcBase", &Arm::ExcBase)
        .Field("LastBaseAngle", &Arm::LastBaseAngle)
        .Field("FingerDown", &Arm::FingerDown)
        .Field("speed", &Arm::speed)
        .Method("GetJoyStick", &Arm::GetJoyStick)
        .Method("GetInput", &Arm::GetInput);

    using Digging = ExcavatorControllsDigging;
    // Digging here is the local alias for ExcavatorControllsDigging, not the separate class
    // gw::Digging that counts the loads. The alias hides that class name down to the end of the
    // function, so registering the other one here would need its qualified name.
    r.Component<Digging>("ExcavatorControllsDigging")
        .Base<Behaviour>()
        .Field("JoyStick", &Digging::JoyStick)
        .Field("VerticalMovement", &Digging::VerticalMovement)
        .Field("HorizontalMovement", &Digging::HorizontalMovement)
        .Field("ExcavatorHand", &Digging::ExcavatorHand)
        .Field("MaxExcavatorHandAngleSingleTime", &Digging::MaxExcavatorHandAngleSingleTime)
        .Field("ExcavatorHandAngleLimitLower", &Digging::ExcavatorHandAngleLimitLower)
        .Field("ExcavatorHandAngleLimitUpper", &Digging::ExcavatorHandAngleLimitUpper)
        .Field("ExcavatorHandNormalizedValue", &Digging::ExcavatorHandNormalizedValue)
        .Field("ExcavatorArm", &Digging::ExcavatorArm)
        .Field("MaxExcavatorArmAngleSingleTime", &Digging::MaxExcavatorArmAngleSingleTime)
        .Field("ExcavatorArmAngleLimitLower", &Digging::ExcavatorArmAngleLimitLower)
        .Field("ExcavatorArmAngleLimitUpper", &Digging::ExcavatorArmAngleLimitUpper)
        .Field("speed", &Digging::speed)
        .Field("LastHandAngle", &Digging::LastHandAngle)
        .Field("LastArmAngle", &Digging::LastArmAngle)
        .Field("FingerDown", &Digging::FingerDown)
        .Field("handX", &Digging::handX)
        .Field("HasHandPickedUp", &Digging::HasHandPickedUp)
        .Field("HasHandDropedDown", &Digging::HasHandDropedDown)
        .Method("GetJoyStick", &Digging::GetJoyStick)
        .Method("GetInput", &Digging::GetInput)
        .Method("SetHasHandPickedUp", &Digging::SetHasHandPickedUp)
        .Method("SetHasHandDropedDown", &Digging::SetHasHandDropedDown);
}

}  // namespace gw
