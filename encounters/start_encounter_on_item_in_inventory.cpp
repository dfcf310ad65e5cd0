/*
 * Turns a pointer press into a raised game event once a chain of guards has passed, and describes
 * its references and its switch for reflection.
 */
#include "encounters/start_encounter_on_item_in_inventory.h"

#include "engine/core/pointer_event_data.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Encounters {

void StartEncounterOnItemInInventory::OnPointerDown(Engine::PointerEventData& eventData) {
    if (eventData.used) return;
    const Player::Inventory* bag = Inventory.Get();
    const Player::Item* item = Item.Get();
    // A null bag or item counts as the item not being held; both tests must precede Contains,
    // which is given the dereferenced item.
    if (!bag || !item || !bag->Contains(*item)) return;
    if (Events::GameEvent* event = EncounterEvent.Get()) event->Raise();
}

void StartEncounterOnItemInInventory::Describe(Engine::TypeBuilder<StartEncounterOnItemInInventory>& t) {
    t.Base<Engine::Component>();
    t.Field("Inventory", &StartEncounterOnItemInInventory::Inventory);
    t.Field("Item", &StartEncounterOnItemInInventory::Item);
    t.Field("EncounterEvent", &StartEncounterOnItemInInventory::EncounterEvent);
    t.Method("SetEnabled", &StartEncounterOnItemInInventory::SetEnabled);
}

}  // namespace Quillfen::Encounters
