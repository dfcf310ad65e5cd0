// Every module's described types, engine modules first: a type must be
// registered after the types its fields use. Each module adds its one line.
#include "app/game_types.h"

#include "ai/console/tree_console_command.h"
#include "ai/registration/register_types.h"
#include "ai/tree_file/tree_file.h"
#include "animation/console/motion_command.h"
#include "animation/register_types.h"
#include "audio/registration/register_types.h"
#include "cinematics/console/timeline_command.h"
#include "cinematics/register_types.h"
#include "core/register_types.h"
#include "devtools/host/register_types.h"
#include "encounters/register_types.h"
#include "engine/animation/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/dialogue/dialogue_script.h"
#include "engine/dialogue/register_types.h"
#include "engine/nav/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "engine/timeline/register_types.h"
#include "engine/timeline/timeline_file.h"
#include "engine/ui/register_types.h"
#include "inventory/register_types.h"
#include "localization/register_types.h"
#include "player/register_types.h"
#include "services/registration/register_types.h"
#include "story/register_types.h"
#include "survival/register_types.h"

namespace Engine {

// main calls this once before RunApp, which takes the registry as const, so the list is filled
// here before the run's world exists. The order carries the dependencies: a type added by one call
// can have fields of types from the calls above it, not from those below, so a new line goes under
// every module whose types its own fields use.
void RegisterGameTypes(TypeRegistry& registry) {
    RegisterAnimationTypes(registry);
    RegisterRenderTypes(registry);
    RegisterUITypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterNavTypes(registry);
    Audio::RegisterAudioTypes(registry);
    RegisterDialogueTypes(registry);
    RegisterTimelineTypes(registry);
    Quillfen::RegisterCoreTypes(registry);
    Quillfen::RegisterLocalizationTypes(registry);
    Quillfen::RegisterInventoryTypes(registry);
    Quillfen::RegisterStoryTypes(registry);
    Quillfen::RegisterEncounterTypes(registry);
    Quillfen::RegisterSurvivalTypes(registry);
    Quillfen::RegisterServicesTypes(registry);
    Quillfen::RegisterPlayerTypes(registry);
    // A different function from the unqualified RegisterAnimationTypes at the top, which is looked
    // up from namespace Engine. Without the qualifier this line would run that one a second time
    // and leave these types out.
    Quillfen::RegisterAnimationTypes(registry);
    Quillfen::RegisterCinematicsTypes(registry);
    RegisterDevtoolsTypes(registry);
    RegisterMotionCommandTypes(registry);
    RegisterTimelineCommandTypes(registry);
    Quillfen::RegisterAITypes(registry);
    Quillfen::RegisterAIConsoleTypes(registry);
    Quillfen::RegisterAudioTypes(registry);
}

// GameContentModule calls this while it attaches, before the first scene loads, so the loaders are
// in place when that scene asks for its files. Timeline files are covered here too.
void RegisterGameLoaders(AssetDatabase& assets) {
    Quillfen::RegisterAILoaders(assets);
    Dialogue::RegisterDialogueLoaders(assets);
    RegisterTimelineLoaders(assets);
    Quillfen::RegisterAnimationLoaders(assets);
}

}  // namespace Engine
