#pragma once
// The encounter types, registered after the story types they present with.
namespace Engine { class TypeRegistry; }

namespace Quillfen {

void RegisterEncounterTypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
