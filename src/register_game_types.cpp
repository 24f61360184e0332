/*
 * Runs each module's registration in a fixed order, the app's first, which brings the engine
 * types; call it before loading scenes that use these types.
 */
#include "register_game_types.h"

#include "app/register_types.h"
#include "construction/register_types.h"
#include "shell/register_types.h"
#include "training/register_types.h"
#include "worksite/cameras/register_types.h"
#include "worksite/effects/register_types.h"
#include "worksite/register_types.h"

namespace gw {

void RegisterGameTypes() {
    RegisterAppTypes();  // with every engine type under them
    RegisterConstructionTypes();
    RegisterWorksiteCameraTypes();
    RegisterWorksiteEffectTypes();
    RegisterWorksiteToolTypes();
    RegisterTrainingTypes();
    RegisterShellTypes();
}

}  // namespace gw
