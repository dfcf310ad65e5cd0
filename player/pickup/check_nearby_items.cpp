/*
 * Finds the item nearest to this object and sends the mover to it. The sweep fills the buffer
 * owned by the derived class, the loop picks one hit, and the shared flag then tells the pick-up
 * which object is wanted.
 */
#include "player/pickup/check_nearby_items.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Player {

namespace {

// Adds almost nothing to the reach: a radius of 2 reaches 2.01 along the sweep.
constexpr float kSweepDistance = 0.01f;

}  // namespace

void NearbyItemSearch::Search() {
    const auto* physics = world().GetSystem<Engine::Physics::PhysicsWorld>();
    if (!physics) {
        Engine::Log::Error("there is no physics world; quick loot finds nothing", this);
        return;
    }
    const Engine::Vector3 origin = placement().position();
    // The choice below is made among the hits that fit in the buffer, at most 20 or 5.
    const int hits = physics->SphereCast(origin, SearchRadius, {0, directionY, 0}, kSweepDistance, buffer, capacity,
                                         static_cast<unsigned>(LayerMask));
    Engine::GameObject* nearest = nullptr;
    float best = 0;
    for (int i = 0; i < hits; ++i) {
        Engine::GameObject* object = buffer[i].entity;
        if (!object) continue;
        const Engine::Vector3 d = object->placement().position() - origin;
        const float squared = glm::dot(d, d);
        // Squared lengths order like lengths: offsets (3, 0, 4) and (0, 0, 6) give 25 and 36, so
        // the first wins. A tie keeps the earlier hit.
        if (!nearest || squared < best) {
            nearest = object;
            best = squared;
        }
    }
    if (!nearest) return;
    if (PickingUpBool* flag = IsPickingUpBool.Get()) {
        flag->IsPickingUp = true;
        // ItemPickUp compares Target with its ItemObject, so the object hit must be that one.
        flag->Target = Engine::Ref<Engine::GameObject>(nearest);
    }
    if (CharacterMovement* mother = PlayerMovement.Get()) mother->CalculatePath(nearest->placement().position());
}

template <class T>
void NearbyItemSearch::DescribeShared(Engine::TypeBuilder<T>& t) {
    t.template Base<Engine::Component>();
    t.Field("LayerMask", &T::LayerMask);
    t.Field("SearchRadius", &T::SearchRadius);
    t.Field("PlayerMovement", &T::PlayerMovement);
    t.Field("QuickLootEvent", &T::QuickLootEvent);
    t.Field("IsPickingUpBool", &T::IsPickingUpBool);
    t.Method("Search", &T::Search);
}

void CheckNearbyItems::Describe(Engine::TypeBuilder<CheckNearbyItems>& t) { DescribeShared(t); }
void CheckNearbyItemsTutorial::Describe(Engine::TypeBuilder<CheckNearbyItemsTutorial>& t) { DescribeShared(t); }

}  // namespace Quillfen::Player
