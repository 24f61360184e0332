/*
 * Enters the package components and one plain struct in the shared TypeRegistry, each under a
 * string name with its fields and callable methods. A single function does it all: it checks
 * whether the work is already done, has the physics and UI types registered, then runs one builder
 * chain per type. A chain pairs each string with a member pointer. The compiler checks the pointer
 * but not the string, so a renamed member stops the build while a mistyped name goes through
 * unnoticed. The registry holds the result; no state is kept here.
 */
#include "platform/packages/register_package_types.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/packages/camera_shake.h"
#include "platform/packages/character/walking_character.h"
#include "platform/packages/smooth_follow.h"
#include "platform/packages/tween.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/driving_controls.h"
#include "platform/packages/vehicle/hold_button.h"
#include "platform/packages/vehicle/vehicle_camera_config.h"
#include "platform/packages/vehicle/vehicle_follow_camera.h"
#include "platform/physics/register_physics_types.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/animator.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/text.h"

namespace gw {

void RegisterPackageTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    // CarController serves as the marker for the whole set, which makes a second call return at
    // once. It has to stay among the types registered below, or the guard would let every call
    // through.
    if (r.Find<CarController>()) return;
    // Both calls sit behind the guard, so a repeated call does not reach them either, and they run
    // before the first package type is added.
    RegisterPhysicsTypes();
    RegisterUiTypes();

    // Settings and the values that the drive command checks as it goes, such as engineRunning and
    // canControl, share this one list. The three gamepad axis names may each be empty; the drive
    // command then presses keys for that control instead. maxSpeed is in km/h there, so 36 means
    // 10 m/s.
    r.Component<CarController>("CarController")
        .Base<Behaviour>()
        .Field("maxSpeed", &CarController::maxSpeed)
        .Field("maxReverseSpeed", &CarController::maxReverseSpeed)
        .Field("acceleration", &CarController::acceleration)
        .Field("brakeDeceleration", &CarController::brakeDeceleration)
        .Field("drive", &CarController::drive)
        .Field("releaseDeceleration", &CarController::releaseDeceleration)
        .Field("maxSteerAngle", &CarController::maxSteerAngle)
        .Field("steerSpeed", &CarController::steerSpeed)
        .Field("tracked", &CarController::tracked)
        .Field("turnRate", &CarController::turnRate)
        .Field("wheels", &CarController::wheels)
        .Field("wheelRadius", &CarController::wheelRadius)
        .Field("trackWidth", &CarController::trackWidth)
        .Field("wheelBase", &CarController::wheelBase)
        .Field("wheelHeight", &CarController::wheelHeight)
        .Field("suspensionLength", &CarController::suspensionLength)
        .Field("suspensionStiffness", &CarController::suspensionStiffness)
        .Field("grip", &CarController::grip)
        .Field("drivingControls", &CarController::drivingControls)
        .Field("gamepadSteerAxis", &CarController::gamepadSteerAxis)
        .Field("gamepadThrottleAxis", &CarController::gamepadThrottleAxis)
        .Field("gamepadBrakeAxis", &CarController::gamepadBrakeAxis)
        .Field("engineRunning", &CarController::engineRunning)
        .Field("canControl", &CarController::canControl)
        .Field("speed", &CarController::speed)
        .Field("steerInput", &CarController::steerInput)
        .Field("throttleInput", &CarController::throttleInput)
        .Field("brakeInput", &CarController::brakeInput)
        .Field("reversing", &CarController::reversing)
        .Method("ToggleEngine", &CarController::ToggleEngine)
        .Method("StartEngine", &CarController::StartEngine)
        .Method("StopEngine", &CarController::StopEngine);
    // The only component here based on Selectable instead of Behaviour. It adds no fields or
    // methods of its own to the registry.
    r.Component<HoldButton>("HoldButton").Base<Selectable>();
    r.Component<DrivingControls>("DrivingControls")
        .Base<Behaviour>()
        .Field("throttlePedal", &DrivingControls::throttlePedal)
        .Field("brakePedal", &DrivingControls::brakePedal)
        .Field("steerLeftButton", &DrivingControls::steerLeftButton)
        .Field("steerRightButton", &DrivingControls::steerRightButton);
    r.Component<EngineButton>("EngineButton")
        .Base<Behaviour>()
        .Field("car", &EngineButton::car)
        .Field("label", &EngineButton::label)
        .Field("runningText", &EngineButton::runningText)
        .Field("stoppedText", &EngineButton::stoppedText)
        .Field("runningColor", &EngineButton::runningColor)
        .Field("stoppedColor", &EngineButton::stoppedColor);
    // May share an object with SmoothFollow, whose LateUpdate leaves just one of the two enabled:
    // the one with the later enable stamp. SnapToTarget is registered as well, so it can be
    // reached by name like the fields.
    r.Component<VehicleFollowCamera>("VehicleFollowCamera")
        .Base<Behaviour>()
        .Field("target", &VehicleFollowCamera::target)
        .Field("distance", &VehicleFollowCamera::distance)
        .Field("height", &VehicleFollowCamera::height)
        .Field("lookAtHeight", &VehicleFollowCamera::lookAtHeight)
        .Field("positionDamping", &VehicleFollowCamera::positionDamping)
        .Field("rotationDamping", &VehicleFollowCamera::rotationDamping)
        .Field("groundClearance", &VehicleFollowCamera::groundClearance)
        .Field("collisionMargin", &VehicleFollowCamera::collisionMargin)
        .Field("collisionMask", &VehicleFollowCamera::collisionMask)
        .Field("maxLift", &VehicleFollowCamera::maxLift)
        .Field("yawDamping", &VehicleFollowCamera::yawDamping)
        .Field("maxYawSpeed", &VehicleFollowCamera::maxYawSpeed)
        .Field("toolMargin", &VehicleFollowCamera::toolMargin)
        .Method("SnapToTarget", &VehicleFollowCamera::SnapToTarget);
    // Fields only: no method of this component is reachable by name.
    r.Component<VehicleCameraConfig>("VehicleCameraConfig")
        .Base<Behaviour>()
        .Field("distance", &VehicleCameraConfig::distance)
        .Field("height", &VehicleCameraConfig::height)
        .Field("driverFigure", &VehicleCameraConfig::driverFigure)
        .Field("swingPart", &VehicleCameraConfig::swingPart)
        .Field("tools", &VehicleCameraConfig::tools)
        .Field("sideAngle", &VehicleCameraConfig::sideAngle)
        .Field("toolWeight", &VehicleCameraConfig::toolWeight);
    // Only the tuning values are listed; the eased angle, height and reach are working state that
    // is set afresh after each enable. heightDamping also eases the lift and the move to the
    // overhead view, and returnDamping acts only while the camera backs out again. When the view
    // is blocked, overheadBack is tried in full, then at 0.4 of it, then at a fixed 0.3 m: a value
    // of 5 gives 5, 2 and 0.3.
    r.Component<SmoothFollow>("SmoothFollow")
        .Base<Behaviour>()
        .Field("target", &SmoothFollow::target)
        .Field("distance", &SmoothFollow::distance)
        .Field("height", &SmoothFollow::height)
        .Field("heightDamping", &SmoothFollow::heightDamping)
        .Field("rotationDamping", &SmoothFollow::rotationDamping)
        .Field("groundClearance", &SmoothFollow::groundClearance)
        .Field("collisionMargin", &SmoothFollow::collisionMargin)
        .Field("focusHeight", &SmoothFollow::focusHeight)
        .Field("returnDamping", &SmoothFollow::returnDamping)
        .Field("collisionMask", &SmoothFollow::collisionMask)
        .Field("maxLift", &SmoothFollow::maxLift)
        .Field("overheadHeight", &SmoothFollow::overheadHeight)
        .Field("overheadBack", &SmoothFollow::overheadBack);
    // Shake is registered rather than ShakeOnce because it takes no arguments and reads the four
    // fields listed last, so set those before calling it by name. The influences scale the
    // magnitude: 2 with a position influence of 0.15 gives an offset of about 0.3 m.
    r.Component<CameraShake>("CameraShake")
        .Base<Behaviour>()
        .Field("positionInfluence", &CameraShake::positionInfluence)
        .Field("rotationInfluence", &CameraShake::rotationInfluence)
        .Field("magnitude", &CameraShake::magnitude)
        .Field("roughness", &CameraShake::roughness)
        .Field("fadeInTime", &CameraShake::fadeInTime)
        .Field("fadeOutTime", &CameraShake::fadeOutTime)
        .Method("Shake", &CameraShake::Shake);
    // Registered as a struct, a plain value with neither base nor methods, unlike the components
    // around it.
    r.Struct<TweenArgs>("TweenArgs")
        .Field("rotation", &TweenArgs::rotation)
        .Field("time", &TweenArgs::time)
        .Field("easeType", &TweenArgs::easeType)
        .Field("loopType", &TweenArgs::loopType)
        .Field("isLocal", &TweenArgs::isLocal);
    // The settings are exposed as the single field args, not one by one, and Begin is the only
    // method registered.
    r.Component<Tween>("Tween").Base<Behaviour>().Field("args", &Tween::args).Method("Begin", &Tween::Begin);
    // viewCamera is listed although the steering ignores it, so scenes that set it still find the
    // field. A turnRampTime of 0 is valid and makes the turn start at full rate. The current input
    // and turn rate are private to the component and not registered.
    r.Component<WalkingCharacter>("WalkingCharacter")
        .Base<Behaviour>()
        .Field("walkSpeed", &WalkingCharacter::walkSpeed)
        .Field("turnSpeed", &WalkingCharacter::turnSpeed)
        .Field("turnRampTime", &WalkingCharacter::turnRampTime)
        .Field("backSpeedShare", &WalkingCharacter::backSpeedShare)
        .Field("joystick", &WalkingCharacter::joystick)
        .Field("viewCamera", &WalkingCharacter::viewCamera)
        .Field("animator", &WalkingCharacter::animator)
        .Field("walkParameter", &WalkingCharacter::walkParameter);
}

}  // namespace gw
