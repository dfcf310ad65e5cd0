#pragma once
// Walks the mother to an item: the world-position path query towards the
// item's object (wired responses call Walk).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "player/character_movement.h"

class WalkToItem : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WalkToItem>& t);

    Engine::Ref<Quillfen::Player::CharacterMovement> Player;  ///< Who walks.
    Engine::Ref<Engine::GameObject> Item;                     ///< Where to.

    void Walk();
};
