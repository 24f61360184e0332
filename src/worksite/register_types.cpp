#include "worksite/register_types.h"

#include "platform/core/game_object.h"
#include "platform/engine_types.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/reflect/type_registry.h"
#include "worksite/level_rip_control.h"

namespace gw {

void RegisterWorksiteToolTypes() {
    RegisterEngineTypes();
    TypeRegistry& r = TypeRegistry::Get();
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
