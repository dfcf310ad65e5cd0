#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quillfen {

/// Registers the drain, the two resets and the death screen switch. Needs the
/// core and inventory types registered first.
void RegisterSurvivalTypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
