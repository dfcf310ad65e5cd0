#pragma once
// Registration of the cinematics types.
namespace Engine { class TypeRegistry; }

namespace Quillfen {

/// Registers Quillfen.Animations.*. Needs the core and UI types first.
void RegisterCinematicsTypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
