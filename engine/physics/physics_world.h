#pragma once
// PhysicsWorld: the System that owns the collision world of a World. Each
// physics step (FixedStep) it moves every collider's body to its object's
// transform, finds the trigger overlaps and sends, in this order,
// OnOverlapEnd for pairs that ended, OnOverlapBegin for new pairs and
// OnOverlapStay for pairs that go on. Pairs are ordered by (trigger collider
// id, other collider id); within a pair the trigger's object is told first,
// then the other object, each component of an object in its list order, only
// active and enabled components. The trigger side is the lower id when both
// are triggers. Two colliders of the same object never pair.
//
// A collider that stops taking part (disabled, its object deactivated or
// destroyed) ends its pairs: both objects get OnOverlapEnd once (so only the
// side still active hears it) at the next physics step, or at once when an
// object of the pair is being destroyed before that step. A pair whose enter
// was never sent sends no exit.
//
// Queries see the bodies as of the last step (or the last SyncTransforms).
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/math/ray.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/layers.h"
#include "engine/physics/ray_hit.h"

namespace Engine {
class Camera;
class Collider;
class Component;
}  // namespace Engine

namespace Engine::Physics {

class PhysicsWorld final : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;  ///< Colliders still attached lose their bodies.
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(World& world) override;
    void Render(World& world) override;
    void OnDestroyObject(GameObject& object) override;

    /// Moves every collider's body to its object's current transform.
    void SyncTransforms();

    /// The nearest hit within `maxDistance` (infinity: unlimited) on the layers in `layerMask`.
    [[nodiscard]] bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned layerMask, RayHit& hit) const;
    [[nodiscard]] bool Raycast(const Ray& ray, float maxDistance, unsigned layerMask, RayHit& hit) const {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit);
    }
    /// Unlimited length, every layer except "NoQueries".
    [[nodiscard]] bool Raycast(Vector3 origin, Vector3 direction, RayHit& hit) const;
    /// The camera's form: the ray through a screen point (pixels, origin bottom-left),
    /// unlimited, every layer except "NoQueries".
    [[nodiscard]] bool Raycast(const Camera& camera, Vector2 screenPoint, RayHit& hit) const;
    /// A sphere swept from `origin` over `distance`: the nearest hits, at most
    /// `capacity`, nearest first; colliders it overlaps at the start are hits at
    /// distance 0. Returns the number written to `buffer`.
    [[nodiscard]] int SphereCast(Vector3 origin, float radius, Vector3 direction, float distance, RayHit* buffer,
                           int capacity, unsigned layerMask) const;

    /// Whether queries report trigger colliders (they do unless switched off).
    void SetQueriesHitTriggers(bool value) { collisionWorld.queriesHitTriggers = value; }
    bool queriesHitTriggers() const { return collisionWorld.queriesHitTriggers; }

    /// Draws every collider through the renderer's debug lines each frame
    /// (solid ones grey-green, triggers blue).
    bool debugDraw = false;

    CollisionWorld& collision() { return collisionWorld; }
    const std::vector<Collider*>& colliders() const { return attached; }

private:
    friend class Engine::Collider;
    struct Pair {
        Collider* a;          ///< Trigger side.
        Collider* b;          ///< Other side.
        ObjectId ia, ib;      ///< Their ids: the sort key.
        bool entered = false; ///< Enter was sent.
        bool continuing = false;  ///< Entered in an earlier step: this step it stays.
        bool ended = false;   ///< A side stopped taking part; its exit is queued.
    };
    /// A pair ended by a collider that left; the shared owners keep both alive until it is sent.
    struct PendingExit {
        std::shared_ptr<Object> a, b;
    };

    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void Sync(Collider& collider);
    void AttachExisting(World& world);
    void SendPendingExits(const GameObject* only);
    static void Notify(Collider& self, Collider& other, void (Component::*moment)(Collider&));
    static void NotifyPair(Collider& a, Collider& b, void (Component::*moment)(Collider&));

    CollisionWorld collisionWorld;
    std::vector<Collider*> attached;
    std::vector<OverlapPair> overlaps;  ///< Scratch of FindTriggerOverlaps.
    std::vector<Pair> current;          ///< Pairs of the last step, sorted.
    std::vector<Pair> next;             ///< Scratch for the step being made.
    std::vector<Pair> exits;            ///< Scratch: pairs that ended this step.
    std::vector<PendingExit> pending;
    bool scanned = false;
};

}  // namespace Engine::Physics
