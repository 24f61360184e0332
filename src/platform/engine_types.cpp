/*
 * Gathers the registrations of the engine's subsystems into two calls, one for types and one for
 * script commands, so that a caller need not name each subsystem.
 */
#include "platform/engine_types.h"

#include "platform/audio/register_audio_types.h"
#include "platform/automation/ui_script_commands.h"
#include "platform/packages/drive_command.h"
#include "platform/packages/register_package_types.h"
#include "platform/physics/register_physics_types.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/register_render_types.h"
#include "platform/terrain/register_terrain_types.h"
#include "platform/ui/register_ui_types.h"

namespace gw {

void RegisterEngineTypes() {
    RegisterPlatformTypes();
    RegisterUiTypes();
    RegisterPhysicsTypes();
    RegisterTerrainTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterPackageTypes();
}

// Separate from RegisterEngineTypes(): neither of the two calls the other.
void RegisterEngineScriptCommands() {
    RegisterUiScriptCommands();
    RegisterDriveCommand();
}

}  // namespace gw
