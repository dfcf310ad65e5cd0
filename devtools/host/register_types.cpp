/*
 * Registers the overlay's resource type and then the boot component, each under the name given as
 * a string.
 */
#include "devtools/host/register_types.h"

#include "devtools/host/boot_sequence.h"
#include "devtools/overlay/debug_overlay_resources.h"
#include "engine/reflect/describe.h"

void RegisterDevtoolsTypes(Engine::TypeRegistry& registry) {
    Engine::Register<DebugOverlayResources>(registry, "DebugOverlayResources");
    Engine::Register<BootSequence>(registry, "BootSequence");
}
