#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quillfen {

/// Registers the item kinds, the bag, its flags and its message box. Needs the
/// render types (item icons) and the core types registered first.
void RegisterInventoryTypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
