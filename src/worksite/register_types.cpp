#include "worksite/register_types.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/engine_types.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/packages/vehicle/hold_button.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/terrain/terrain.h"
#include "platform/ui/text.h"
#include "worksite/cameras/drag_mouse_orbit.h"
#include "worksite/cameras/register_types.h"
#include "worksite/effects/register_types.h"
#include "worksite/ground_patch.h"
#include "worksite/level_rip_control.h"
#include "worksite/rig/hydraulic_cylinder.h"
#include "worksite/rig/track_scroller.h"
#include "worksite/showroom/showroom.h"

namespace gw {

namespace {

// The machine and prop showroom.
void RegisterShowroom(TypeRegistry& r) {
    RegisterWorksiteCameraTypes();  // its orbit camera
    r.Component<Showroom>("Showroom")
        .Base<Behaviour>()
        .Field("exhibits", &Showroom::exhibits)
        .Field("ground", &Showroom::ground)
        .Field("selected", &Showroom::selected)
        .Field("orbit", &Showroom::orbit)
        .Field("focus", &Showroom::focus)
        .Field("nameText", &Showroom::nameText)
        .Field("countText", &Showroom::countText)
        .Field("hintText", &Showroom::hintText)
        .Field("engineButton", &Showroom::engineButton)
        .Field("jointControls", &Showroom::jointControls)
        .Field("jointUpButton", &Showroom::jointUpButton)
        .Field("jointDownButton", &Showroom::jointDownButton)
        .Field("previousKey", &Showroom::previousKey)
        .Field("nextKey", &Showroom::nextKey)
        .Field("jointKey", &Showroom::jointKey)
        .Field("jointUpKey", &Showroom::jointUpKey)
        .Field("jointDownKey", &Showroom::jointDownKey)
        .Field("jointSpeed", &Showroom::jointSpeed)
        .Field("jointRange", &Showroom::jointRange)
        .Field("viewPitch", &Showroom::viewPitch)
        .Field("viewYaw", &Showroom::viewYaw)
        .Field("turntableJoints", &Showroom::turntableJoints)
        .Method("Next", &Showroom::Next)
        .Method("Previous", &Showroom::Previous)
        .Method("Select", &Showroom::Select)
        .Method("ToggleEngine", &Showroom::ToggleEngine)
        .Method("NextJoint", &Showroom::NextJoint)
        .Method("ShowExhibits", &Showroom::ShowExhibits)
        .Method("LogScreenBounds", &Showroom::LogScreenBounds);
}

}  // namespace

void RegisterWorksiteToolTypes() {
    RegisterEngineTypes();
    // The machines carry their dust, exhaust smoke, beacon and falling material.
    RegisterWorksiteEffectTypes();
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

    if (!r.Find<GroundPatch>()) {
        r.Component<GroundPatch>("GroundPatch")
            .Base<Behaviour>()
            .Field("layer", &GroundPatch::layer)
            .Field("size", &GroundPatch::size)
            .Field("weight", &GroundPatch::weight)
            .Field("border", &GroundPatch::border);
    }
    if (!r.Find<Showroom>()) RegisterShowroom(r);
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
