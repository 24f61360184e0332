/*
 * Describes two driving components to the type registry, tying each text name to a member pointer.
 * The work is one chain of calls per component, made on the first call and skipped on later ones.
 */
#include "training/driving_aid_types.h"

#include <typeinfo>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/engine_types.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_registry.h"
#include "training/steering_wheel_rotation.h"
#include "training/truck_back_handler.h"

namespace gw {

void RegisterDrivingAidTypes() {
    // Runs ahead of the early return below, so it is repeated on every call and has to tolerate
    // that.
    RegisterEngineTypes();
    TypeRegistry& r = TypeRegistry::Get();
    // One type stands for both: once SteeringWheelRotation is found, TruckBackHandler is taken as
    // registered too. A component added to this function belongs below this check, and registering
    // SteeringWheelRotation elsewhere would make the rest be skipped.
    if (r.Find<SteeringWheelRotation>()) return;
    // The quoted names are independent of the C++ identifiers. Renaming a member leaves its
    // registered name unchanged, while editing the string changes the name a lookup must use.
    r.Component<SteeringWheelRotation>("SteeringWheelRotation")
        .Base<Behaviour>()
        .Field("angleChangeTimer", &SteeringWheelRotation::angleChangeTimer)
        .Field("steerwheelOffset", &SteeringWheelRotation::steerwheelOffset)
        .Field("lowestSpeedAtSteer", &SteeringWheelRotation::lowestSpeedAtSteer)
        .Field("currentSteerAngle", &SteeringWheelRotation::currentSteerAngle)
        .Field("steerWheelRotateFactor", &SteeringWheelRotation::steerWheelRotateFactor)
        .Field("lowSpeedSteerAngle", &SteeringWheelRotation::lowSpeedSteerAngle)
        .Field("highSpeedSteerAngle", &SteeringWheelRotation::highSpeedSteerAngle)
        .Field("speed", &SteeringWheelRotation::speed)
        .Field("timer", &SteeringWheelRotation::timer)
        .Field("oldAngle", &SteeringWheelRotation::oldAngle)
        .Field("newAngle", &SteeringWheelRotation::newAngle)
        .Field("steerWheelAngle", &SteeringWheelRotation::steerWheelAngle)
        .Field("steerWheel", &SteeringWheelRotation::steerWheel)
        .Field("rot", &SteeringWheelRotation::rot)
        .Field("controlled", &SteeringWheelRotation::controlled)
        .Field("RB", &SteeringWheelRotation::RB)
        .Method("SteerWheelControl", &SteeringWheelRotation::SteerWheelControl);
    // Only fields are listed for this component; it offers no method by name.
    r.Component<TruckBackHandler>("TruckBackHandler")
        .Base<Behaviour>()
        .Field("TruckBBackObj", &TruckBackHandler::TruckBBackObj)
        .Field("JoyStick", &TruckBackHandler::JoyStick)
        .Field("VerticalMovement", &TruckBackHandler::VerticalMovement)
        .Field("HorizontalMovement", &TruckBackHandler::HorizontalMovement)
        .Field("BackUpperLimit", &TruckBackHandler::BackUpperLimit)
        .Field("BackLowerLimit", &TruckBackHandler::BackLowerLimit)
        .Field("FingerDown", &TruckBackHandler::FingerDown);
}

}  // namespace gw
