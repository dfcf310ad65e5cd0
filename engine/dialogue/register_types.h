#pragma once
// Registration of the dialogue runtime's types.
namespace Engine {
class TypeRegistry;

/// Registers Engine.Dialogue.DialogueScript, VariableStore, MemoryVariableStore,
/// Presenter and ScriptPlayer.
void RegisterDialogueTypes(TypeRegistry& registry);

}  // namespace Engine
