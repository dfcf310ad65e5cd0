/*
 * Enters five dialogue types in the registry it is given, each under a full dotted name.
 */
#include "engine/dialogue/register_types.h"

#include "engine/dialogue/dialogue_script.h"
#include "engine/dialogue/memory_variable_store.h"
#include "engine/dialogue/presenter.h"
#include "engine/dialogue/script_player.h"
#include "engine/dialogue/variable_store.h"
#include "engine/reflect/describe.h"

namespace Engine {

void RegisterDialogueTypes(TypeRegistry& registry) {
    using namespace Engine::Dialogue;
    // The name strings are separate from the C++ names, so renaming a class leaves its registered
    // name as it was.
    Register<DialogueScript>(registry, "Engine.Dialogue.DialogueScript");
    Register<VariableStore>(registry, "Engine.Dialogue.VariableStore");
    Register<MemoryVariableStore>(registry, "Engine.Dialogue.MemoryVariableStore");
    Register<Presenter>(registry, "Engine.Dialogue.Presenter");
    Register<ScriptPlayer>(registry, "Engine.Dialogue.ScriptPlayer");
}

}  // namespace Engine
