/*
 * Gives the engine's registry the player's component and record types, each under a fixed text
 * name. The text is passed apart from the C++ type, so renaming a class leaves its registered name
 * as it was until the text is changed too. Types inside the Player namespace carry the full dotted
 * prefix, and those at global scope carry their bare name.
 */
#include "player/register_types.h"

#include "core/save/save_type_registration.h"
#include "engine/reflect/describe.h"
#include "player/item_layout/item_loader.h"
#include "player/pickup/check_nearby_items.h"
#include "player/pickup/disable_items.h"
#include "player/pickup/item_pick_up.h"
#include "player/pickup/water_spots.h"
#include "player/camera_follow.h"
#include "player/character_movement.h"
#include "player/destination_marker.h"
#include "player/move_event.h"
#include "player/nav_mesh_raycast.h"
#include "player/player_input_handler.h"
#include "player/walk_to_item.h"

namespace Quillfen {

void RegisterPlayerTypes(Engine::TypeRegistry& r) {
    Engine::Register<Player::CharacterMovement>(r, "Quillfen.Player.CharacterMovement");
    Engine::Register<Player::PlayerInputHandler>(r, "Quillfen.Player.PlayerInputHandler");
    Engine::Register<Player::DestinationMarker>(r, "Quillfen.Player.DestinationMarker");
    Engine::Register<Player::NavMeshRaycast>(r, "Quillfen.Player.NavMeshRaycast");
    Engine::Register<Player::MoveEvent>(r, "Quillfen.Player.MoveEvent");
    Engine::Register<WalkToItem>(r, "WalkToItem");
    Engine::Register<Player::CameraFollow>(r, "Quillfen.Player.CameraFollow");
    // ItemPickUp is abstract, so its two concrete variants are registered in its place.
    Engine::Register<Player::AddItemClickAndRemove>(r, "Quillfen.Player.AddItemClickAndRemove");
    Engine::Register<Player::PickUpItemTutorial>(r, "Quillfen.Player.PickUpItemTutorial");
    Engine::Register<Player::AddItemClick>(r, "Quillfen.Player.AddItemClick");
    Engine::Register<Player::CheckNearbyItems>(r, "Quillfen.Player.CheckNearbyItems");
    Engine::Register<Player::CheckNearbyItemsTutorial>(r, "Quillfen.Player.CheckNearbyItemsTutorial");
    // The leading colons pick the type at global scope, even if a namespace around this function
    // has one of the same name.
    Engine::Register<::DisableItems>(r, "DisableItems");
    Engine::Register<::DrinkWater>(r, "DrinkWater");
    Engine::Register<::WaterEncouter>(r, "WaterEncouter");
    Engine::Register<::ItemState>(r, "ItemState");
    Engine::Register<::ItemIDPair>(r, "ItemIDPair");
    // The collection is a type of its own, registered through the save helper in addition to its
    // element type.
    RegisterSaveType<StorableCollection<::ItemIDPair>>(r);
    Engine::Register<::ItemLoader>(r, "ItemLoader");
}

}  // namespace Quillfen
