#pragma once
// Registration of the story types.
namespace Engine { class TypeRegistry; }

namespace Quillfen {

/// Registers Quillfen.Story.* and the saved visited-node list. Needs the core,
/// inventory and dialogue types first.
void RegisterStoryTypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
