/*
 * Mirrors this object's toggle onto two objects every frame, calling SetActive only where the
 * active state differs from the wanted one.
 */
#include "app/togle_handler.h"

#include "platform/core/game_object.h"
#include "platform/ui/toggle.h"

namespace gw {

void TogleHandler::Start() {
    Tog = GetComponent<Toggle>();
}

void TogleHandler::Update() {
    if (!Tog) return;
    const bool on = Tog->isOn;
    if (OnOn && OnOn->activeSelf() != on) OnOn->SetActive(on);
    if (OnOff && OnOff->activeSelf() == on) OnOff->SetActive(!on);
}

}  // namespace gw
