/*
 * Describes the work-site components to the type registry: the string names, base, fields and
 * methods by which they can be reached without their C++ types. RegisterWorksiteToolTypes is the
 * entry point; it brings in the engine and effect types, then works through groups of its own,
 * each behind a check whether one type of the group is already known. That check is what makes a
 * second call harmless. The two helpers hold the longer groups and rely on the caller having made
 * the check.
 */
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
#include "worksite/cameras/mouse_look2.h"
#include "worksite/cameras/register_types.h"
#include "worksite/deformationactivator.h"
#include "worksite/digg_terrain_de_active.h"
#include "worksite/disable_collider.h"
#include "worksite/effects/register_types.h"
#include "worksite/ground_patch.h"
#include "worksite/increaseterrain.h"
#include "worksite/level_rip_control.h"
#include "worksite/leveler_ray.h"
#include "worksite/reset_terrain_height.h"
#include "worksite/rig/hydraulic_cylinder.h"
#include "worksite/rig/track_scroller.h"
#include "worksite/ripping_ray.h"
#include "worksite/roller_ray.h"
#include "worksite/showroom/showroom.h"
#include "worksite/terrain_slope.h"

namespace gw {

namespace {

// The machine and prop showroom.
void RegisterShowroom(TypeRegistry& r) {
    // Reached just when Showroom is not registered yet, since the caller checks that first. The
    // camera types therefore come in along with the showroom, and a later call of the entry point
    // does not get here again.
    RegisterWorksiteCameraTypes();  // its orbit camera
    r.Component<Showroom>("Showroom")
        .Base<Behaviour>()
        .Field("exhibits", &Showroom::exhibits)
        .Field("ground", &Showroom::ground)
        .Field("selected", &Showroom::selected)
        .Field("orbit", &Showroom::orbit)
        .Field("cabLook", &Showroom::cabLook)
        .Field("focus", &Showroom::focus)
        .Field("nameText", &Showroom::nameText)
        .Field("countText", &Showroom::countText)
        .Field("hintText", &Showroom::hintText)
        .Field("engineButton", &Showroom::engineButton)
        .Field("jointControls", &Showroom::jointControls)
        .Field("jointUpButton", &Showroom::jointUpButton)
        .Field("jointDownButton", &Showroom::jointDownButton)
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

// The terrain tools: stamps, the saved heights, the tools' rays, the work area, the dig timing.
void RegisterTerrainTools(TypeRegistry& r) {
    // Being a field does not mean that a stored value lasts. Start rebuilds heights from size and
    // desireHeight, so with size 3 and desireHeight 0.2 it becomes three rows of three samples at
    // 0.2 whatever was stored. It also reads HMwidth and HMheight anew when myterrain is set. To
    // change the stamp, set size and desireHeight before Start.
    r.Component<increaseterrain>("increaseterrain")
        .Base<Behaviour>()
        .Field("myterrain", &increaseterrain::myterrain)
        .Field("HMwidth", &increaseterrain::HMwidth)
        .Field("HMheight", &increaseterrain::HMheight)
        .Field("posXInTerrain", &increaseterrain::posXInTerrain)
        .Field("posYInTerrain", &increaseterrain::posYInTerrain)
        .Field("size", &increaseterrain::size)
        .Field("desireHeight", &increaseterrain::desireHeight)
        .Field("previousCoordinates", &increaseterrain::previousCoordinates)
        .Field("heights", &increaseterrain::heights)
        .Field("OriginalHeight", &increaseterrain::OriginalHeight)
        .Field("level", &increaseterrain::level)
        .Field("paintLayer", &increaseterrain::paintLayer)
        .Field("paintWeight", &increaseterrain::paintWeight);
    // The saved map (513 x 513 floats) is taken at start, not set by scenes: it is not a field.
    r.Component<ResetTerrainHeight>("ResetTerrainHeight")
        .Base<Behaviour>()
        .Field("terrain", &ResetTerrainHeight::terrain)
        .Method("ResetCallTerrain", &ResetTerrainHeight::ResetCallTerrain);
    // The fields are the settings; the travel meter, the last band and the down flag are private
    // running state and stay out. Blade may be left empty, as the ray then looks for
    // "LevelerPivot/Blade" under its parent.
    r.Component<LevelerRay>("LevelerRay")
        .Base<Behaviour>()
        .Field("Blade", &LevelerRay::Blade)
        .Field("bladeWidth", &LevelerRay::bladeWidth)
        .Field("groundGap", &LevelerRay::groundGap);
    // The string and the member pointer are tied together here and nowhere else: renaming the C++
    // member leaves the string as it was, while changing the string changes the name under which
    // the field is known.
    r.Component<RollerRay>("RollerRay")
        .Base<Behaviour>()
        .Field("Drum", &RollerRay::Drum)
        .Field("drumWidth", &RollerRay::drumWidth)
        .Field("drumRadius", &RollerRay::drumRadius)
        .Field("groundGap", &RollerRay::groundGap)
        .Field("compaction", &RollerRay::compaction)
        .Field("paintLayer", &RollerRay::paintLayer)
        .Field("paintWeight", &RollerRay::paintWeight);
    // TerrainData here, and in deformationactivator below, is a member of the component that
    // happens to share its name with the terrain's data class. The qualified name picks the
    // member.
    r.Component<RippingRay>("RippingRay")
        .Base<Behaviour>()
        .Field("TerrainData", &RippingRay::TerrainData)
        .Field("groundGap", &RippingRay::groundGap);
    r.Component<deformationactivator>("deformationactivator")
        .Base<Behaviour>()
        .Field("TerrainData", &deformationactivator::TerrainData)
        .Field("ExcavationArea", &deformationactivator::ExcavationArea)
        .Field("cutDepth", &deformationactivator::cutDepth)
        .Field("clearDepth", &deformationactivator::clearDepth)
        .Field("openCurl", &deformationactivator::openCurl);
    // No fields, just three methods offered by name. A caller that uses those strings is not
    // checked by the compiler, so a renamed method needs its string kept or its callers changed
    // too.
    r.Component<DiggTerrainDeActive>("DiggTerrainDeActive")
        .Base<Behaviour>()
        .Method("DisableScript", &DiggTerrainDeActive::DisableScript)
        .Method("DisableNow", &DiggTerrainDeActive::DisableNow)
        .Method("EnableDigCollider", &DiggTerrainDeActive::EnableDigCollider);
    // This level is DisableCollider's own and has no tie to the increaseterrain field of the same
    // name; field names need to be distinct within one component, not across them.
    r.Component<DisableCollider>("DisableCollider").Base<Behaviour>().Field("level", &DisableCollider::level);
}

}  // namespace

// Safe to call repeatedly: the groups below are skipped once their types are known. A new type
// needs such a check too, either its own or that of a group it is always registered with.
void RegisterWorksiteToolTypes() {
    // The engine's types go first because the components below build on them, naming Behaviour as
    // their base and referring to engine types in their fields.
    RegisterEngineTypes();
    // The machines carry their dust, exhaust smoke, beacon and falling material.
    RegisterWorksiteEffectTypes();
    TypeRegistry& r = TypeRegistry::Get();

    // The machines' rigs: cylinders that follow their pins, tracks that run.
    if (!r.Find<HydraulicCylinder>()) {
        // Both rig types sit behind the check on HydraulicCylinder, so that one type answers for
        // the pair. Registering it by itself somewhere else beforehand would leave TrackScroller
        // out.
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
        // The patch does its work in Start alone, so these values have to be in place before then;
        // writing them later does not repaint the ground.
        r.Component<GroundPatch>("GroundPatch")
            .Base<Behaviour>()
            .Field("layer", &GroundPatch::layer)
            .Field("size", &GroundPatch::size)
            .Field("weight", &GroundPatch::weight)
            .Field("border", &GroundPatch::border);
    }
    if (!r.Find<TerrainSlope>()) {
        // Checked apart from GroundPatch, so either of the two can already be registered without
        // holding back the other.
        r.Component<TerrainSlope>("TerrainSlope")
            .Base<Behaviour>()
            .Field("terrain", &TerrainSlope::terrain)
            .Field("size", &TerrainSlope::size)
            .Field("rise", &TerrainSlope::rise)
            .Field("top", &TerrainSlope::top)
            .Field("shoulder", &TerrainSlope::shoulder);
    }
    if (!r.Find<Showroom>()) RegisterShowroom(r);
    // increaseterrain answers for the whole group of terrain tools, from the stamp to
    // DisableCollider. A type added to that helper is registered under the same condition, so
    // increaseterrain must not be registered alone before this point.
    if (!r.Find<increaseterrain>()) RegisterTerrainTools(r);
    // This check leaves the function instead of skipping a block. Anything added below it would be
    // passed over whenever LevelRipControl is already known, so further groups belong above this
    // line.
    if (r.Find<LevelRipControl>()) return;
    // HorizontalMovement and FingerDown are results rather than settings: GetInput overwrites them
    // from the stick, with 0 and false when there is no joystick. The four limits are objects
    // whose local rotations serve as end poses, so the poses are adjusted by turning those
    // objects.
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
