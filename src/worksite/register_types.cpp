#include "worksite/register_types.h"

#include "platform/core/game_object.h"
#include "platform/engine_types.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/mesh_renderer.h"
#include "worksite/level_rip_control.h"
#include "worksite/rig/hydraulic_cylinder.h"
#include "worksite/rig/track_scroller.h"

namespace gw {

void RegisterWorksiteToolTypes() {
    RegisterEngineTypes();
    TypeRegistry& r = TypeRegistry::Get();

    // The machines' rigs: cylinders that follow their pins, tracks that run.
    if (!r.Find<HydraulicCylinder>()) {
        r.Component<HydraulicCylinder>("HydraulicCylinder")
            .Base<Behaviour>()
            .Field("target", &HydraulicCylinder::target)
            .Field("rod", &HydraulicCylinder::rod)
            .Field("stages", &HydraulicCylinder::stages)
            .Field("closedLength", &HydraulicCylinder::closedLength)
            .Method("Follow", &HydraulicCylinder::Follow);
        r.Component<TrackScroller>("TrackScroller")
            .Base<Behaviour>()
            .Field("left", &TrackScroller::left)
            .Field("right", &TrackScroller::right)
            .Field("gauge", &TrackScroller::gauge)
            .Field("leftWheels", &TrackScroller::leftWheels)
            .Field("rightWheels", &TrackScroller::rightWheels)
            .Field("wheelRadius", &TrackScroller::wheelRadius)
            .Field("leftTravel", &TrackScroller::leftTravel)
            .Field("rightTravel", &TrackScroller::rightTravel);
    }

    if (r.Find<LevelRipControl>()) return;
    r.Component<LevelRipControl>("LevelRipControl")
        .Base<Behaviour>()
        .Field("LevelerObj", &LevelRipControl::LevelerObj)
        .Field("RipperObj", &LevelRipControl::RipperObj)
        .Field("JoyStick", &LevelRipControl::JoyStick)
        .Field("VerticalMovement", &LevelRipControl::VerticalMovement)
        .Field("HorizontalMovement", &LevelRipControl::HorizontalMovement)
        .Field("RipperLimit", &LevelRipControl::RipperLimit)
        .Field("LowerLimit", &LevelRipControl::LowerLimit)
        .Field("LevelerLimit", &LevelRipControl::LevelerLimit)
        .Field("LevelerLower", &LevelRipControl::LevelerLower)
        .Field("FingerDown", &LevelRipControl::FingerDown)
        .Method("GetJoyStick", &LevelRipControl::GetJoyStick)
        .Method("GetInput", &LevelRipControl::GetInput);
}

}  // namespace gw
