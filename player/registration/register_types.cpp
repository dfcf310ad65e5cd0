#include "player/register_types.h"

#include "engine/reflect/describe.h"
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
}

}  // namespace Quillfen
