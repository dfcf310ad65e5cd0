#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Quillfen {

/// Registers the item kinds, the bag, its flags and its message box. Needs the
/// render and UI types (icons, the message text) and the core types registered first.
void RegisterInventoryTypes(Engine::TypeRegistry& registry);

/// Registers what puts items in the world and in the hand: the receiver taps,
/// item use, the slot row, pick-ups, water spots and the saved item layout.
/// Needs the inventory, physics and player types registered first.
void RegisterItemTypes(Engine::TypeRegistry& registry);

}  // namespace Quillfen
