#pragma once
// A bag element that starts an encounter when pressed while the bag holds the
// item a character asks for; a press another handler has used, or without the
// item, does nothing. Scenes switch it on while the character is asking
// (the wired SetEnabled), so the same slot does its usual work at other times.
#include "core/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/pointer_handler.h"
#include "engine/core/ref.h"
#include "inventory/inventory.h"
#include "inventory/item.h"

namespace Quillfen::Encounters {

class StartEncounterOnItemInInventory : public Engine::Component, public Engine::PointerHandler {
public:
    static void Describe(Engine::TypeBuilder<StartEncounterOnItemInInventory>& t);

    Engine::Ref<Player::Inventory> Inventory;      ///< The bag; authored.
    Engine::Ref<Player::Item> Item;                ///< The item asked for; authored.
    Engine::Ref<Events::GameEvent> EncounterEvent; ///< Raised on a press while the bag holds Item; authored.

    void OnPointerDown(Engine::PointerEventData& eventData) override;
};

}  // namespace Quillfen::Encounters
