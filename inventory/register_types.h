#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quillfen {

/// Registers the item kinds, the bag, its flags and its message box, the
/// receiver taps, item use and the slot row. Needs the
/// render and UI types (icons, the message text) and the core types registered first.
void RegisterInventoryTypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
