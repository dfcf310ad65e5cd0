#pragma once

namespace Engine { class TypeRegistry; }

namespace Quillfen {

/// Registers the movement, tap-navigation and camera components.
void RegisterPlayerTypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
