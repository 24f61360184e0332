#pragma once

#include "app/register_types.h"
#include "construction/register_types.h"
#include "shell/register_types.h"
#include "training/register_types.h"
#include "worksite/cameras/register_types.h"
#include "worksite/effects/register_types.h"
#include "worksite/register_types.h"

namespace gw::test {

/// Every component type of the game, as the game registers them at start: the scene files may use
/// any of them.
inline void RegisterGameTypes() {
    RegisterAppTypes();
    RegisterConstructionTypes();
    RegisterWorksiteCameraTypes();
    RegisterWorksiteEffectTypes();
    RegisterWorksiteToolTypes();
    RegisterTrainingTypes();
    RegisterShellTypes();
}

}  // namespace gw::test
