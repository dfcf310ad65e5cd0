#pragma once

namespace Engine { class TypeRegistry; }

namespace Quillfen {

/// Registers the behaviour-tree nodes, decisions, actions and contexts and the NPC controller.
void RegisterAITypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
