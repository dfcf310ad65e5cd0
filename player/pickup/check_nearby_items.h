#pragma once
// Quick loot: on QuickLootEvent a sphere of SearchRadius around this object is
// swept a hair's breadth along the search direction against the item layers,
// and the mother walks to the nearest item found (the take happens when she
// reaches its trigger, as after a tap). The hits go into a buffer made with
// the component: nothing is allocated per search.
#include <array>

#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/ray_hit.h"
#include "inventory/item_flags.h"
#include "player/character_movement.h"

namespace Quillfen::Player {

class NearbyItemSearch : public Engine::Component, public Events::IEventListener {
public:
    int LayerMask = -1;                               ///< Collision layers of item colliders, a bit per layer; -1 all.
    float SearchRadius = 0;                           ///< Radius of the search, in world units.
    Engine::Ref<CharacterMovement> PlayerMovement;    ///< Who walks to the item.
    Engine::Ref<Events::GameEvent> QuickLootEvent;    ///< Starts a search.
    Engine::Ref<PickingUpBool> IsPickingUpBool;       ///< Set when a walk to an item starts.

    void OnActivate() override { listening.Listen(QuickLootEvent, *this); }
    void OnDeactivate() override { listening.StopAll(); }
    void OnEventRaised() override { Search(); }

    /// Sweeps, chooses the nearest hit and walks there; nothing when nothing is near.
    void Search();

protected:
    NearbyItemSearch(Engine::Physics::RayHit* buffer, int capacity, float directionY)
        : buffer(buffer), capacity(capacity), directionY(directionY) {}
    template <class T> static void DescribeShared(Engine::TypeBuilder<T>& t);

private:
    Engine::Physics::RayHit* buffer;
    int capacity;
    float directionY;  ///< -1 sweeps down, +1 up.
    Events::ListenWhileActive listening;
};

class CheckNearbyItems final : public NearbyItemSearch {
public:
    static void Describe(Engine::TypeBuilder<CheckNearbyItems>& t);
    static constexpr int kBufferSize = 20;  ///< Hits kept by one search.
    CheckNearbyItems() : NearbyItemSearch(raycastBuffer.data(), kBufferSize, -1) {}
    std::array<Engine::Physics::RayHit, kBufferSize> raycastBuffer{};      ///< The search's hits.
};

class CheckNearbyItemsTutorial final : public NearbyItemSearch {
public:
    static void Describe(Engine::TypeBuilder<CheckNearbyItemsTutorial>& t);
    static constexpr int kBufferSize = 5;  ///< Hits kept by one search.
    CheckNearbyItemsTutorial() : NearbyItemSearch(raycastBuffer.data(), kBufferSize, 1) {}
    std::array<Engine::Physics::RayHit, kBufferSize> raycastBuffer{};      ///< The search's hits.
};

}  // namespace Quillfen::Player
