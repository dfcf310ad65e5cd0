/*
 * Reads the item's position once per Walk call and hands it to the player's movement as the goal.
 */
#include "player/walk_to_item.h"

#include "engine/log/log.h"
#include "engine/reflect/describe.h"

void WalkToItem::Describe(Engine::TypeBuilder<WalkToItem>& t) {
    t.Base<Engine::Component>();
    t.Field("Player", &WalkToItem::Player);
    t.Field("Item", &WalkToItem::Item);
    t.Method("Walk", &WalkToItem::Walk);
}

void WalkToItem::Walk() {
    Quillfen::Player::CharacterMovement* player = Player.Get();
    Engine::GameObject* item = Item.Get();
    if (!player || !item) {
        // When both references are empty the message names only Player; Item is named once Player
        // is set.
        Engine::Log::Warning(std::string("WalkToItem: ") + (player ? "Item" : "Player") + " is not set; nobody walks", this);
        return;
    }
    player->CalculatePath(item->placement().position());
}
