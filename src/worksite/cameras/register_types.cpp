/*
 * Describes five camera components to the shared type registry, so that their fields, and one
 * method, can be reached by name. Each chain names a component, gives Behaviour as its base, and
 * pairs each name string with a member pointer. The engine's types go in first, then a single
 * lookup decides whether the five chains run or are all skipped.
 */
#include "worksite/cameras/register_types.h"

#include "platform/engine_types.h"
#include "platform/reflect/type_registry.h"
#include "worksite/cameras/aim_camera.h"
#include "worksite/cameras/drag_mouse_config.h"
#include "worksite/cameras/drag_mouse_orbit.h"
#include "worksite/cameras/mouse_look2.h"
#include "worksite/cameras/paused_free_look.h"

namespace gw {

void RegisterWorksiteCameraTypes() {
    // Runs on every call, even when the cameras are already registered. It has to precede the
    // chains below, since each of them refers to Behaviour as its base.
    RegisterEngineTypes();
    TypeRegistry& r = TypeRegistry::Get();
    // DragMouseOrbit stands for the whole group: once it is found, none of the five is registered
    // again. A component added to this function belongs below this check, and registering
    // DragMouseOrbit on its own elsewhere beforehand would leave the other four out.
    if (r.Find<DragMouseOrbit>()) return;
    r.Component<DragMouseOrbit>("DragMouseOrbit")
        .Base<Behaviour>()
        .Field("target", &DragMouseOrbit::target)
        .Field("distance", &DragMouseOrbit::distance)
        .Field("xSpeed", &DragMouseOrbit::xSpeed)
        .Field("ySpeed", &DragMouseOrbit::ySpeed)
        .Field("yMinLimit", &DragMouseOrbit::yMinLimit)
        .Field("yMaxLimit", &DragMouseOrbit::yMaxLimit)
        .Field("distanceMin", &DragMouseOrbit::distanceMin)
        .Field("distanceMax", &DragMouseOrbit::distanceMax)
        .Field("smoothTime", &DragMouseOrbit::smoothTime)
        .Field("Layermask", &DragMouseOrbit::Layermask)
        .Field("rotationYAxis", &DragMouseOrbit::rotationYAxis)
        .Field("rotationXAxis", &DragMouseOrbit::rotationXAxis)
        .Field("velocityX", &DragMouseOrbit::velocityX)
        .Field("velocityY", &DragMouseOrbit::velocityY)
        .Field("dragging", &DragMouseOrbit::dragging);
    // The only chain here that also exposes a method, so SetDistance can be found by name as well
    // as the fields. The strings are separate from the C++ identifiers: renaming a member means
    // changing its pointer here, while the registered name stays until its string is edited.
    r.Component<DragMouseConfig>("DragMouseConfig")
        .Base<Behaviour>()
        .Field("Distance", &DragMouseConfig::Distance)
        .Field("checkGrounds", &DragMouseConfig::checkGrounds)
        .Field("groundCount", &DragMouseConfig::groundCount)
        .Method("SetDistance", &DragMouseConfig::SetDistance);
    r.Component<AimCamera>("AimCamera")
        .Base<Behaviour>()
        .Field("target", &AimCamera::target)
        .Field("f0Dir", &AimCamera::f0Dir)
        .Field("upVal", &AimCamera::upVal)
        .Field("zoomDistance", &AimCamera::zoomDistance)
        .Field("theta", &AimCamera::theta)
        .Field("fai", &AimCamera::fai)
        .Field("loc_x", &AimCamera::loc_x)
        .Field("loc_y", &AimCamera::loc_y)
        .Field("panWeight", &AimCamera::panWeight)
        .Field("distance", &AimCamera::distance)
        .Field("yMinLimit", &AimCamera::yMinLimit)
        .Field("yMaxLimit", &AimCamera::yMaxLimit)
        .Field("x", &AimCamera::x)
        .Field("y", &AimCamera::y);
    r.Component<MouseLook2>("MouseLook2")
        .Base<Behaviour>()
        .Field("axes", &MouseLook2::axes)
        .Field("sensitivityX", &MouseLook2::sensitivityX)
        .Field("sensitivityY", &MouseLook2::sensitivityY)
        .Field("minimumX", &MouseLook2::minimumX)
        .Field("maximumX", &MouseLook2::maximumX)
        .Field("minimumY", &MouseLook2::minimumY)
        .Field("maximumY", &MouseLook2::maximumY)
        .Field("rotationY", &MouseLook2::rotationY);
    r.Component<PausedFreeLook>("PausedFreeLook")
        .Base<Behaviour>()
        .Field("lookAreas", &PausedFreeLook::lookAreas)
        .Field("aim", &PausedFreeLook::aim)
        .Field("pausedBelow", &PausedFreeLook::pausedBelow)
        .Field("minimumHeightAngle", &PausedFreeLook::minimumHeightAngle)
        .Field("looking", &PausedFreeLook::looking);
}

}  // namespace gw
