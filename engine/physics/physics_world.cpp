/*
 * Keeps one body in the collision world for each attached collider and turns the trigger overlaps
 * found there into begin, stay and end calls on components. Sync sends a body only what differs
 * from the values last sent, and FixedStep compares the sorted pairs of this step with those of
 * the last. Pairs hold raw collider pointers, so Detach marks a pair as ended at once and queues
 * shared owners, from which the end call is sent later. A step must sync before it looks for
 * overlaps.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace Engine::Physics {
namespace {

// The first id decides and the second breaks ties: (3, 9) comes before (4, 1), and (4, 1) before
// (4, 2). The merge in FixedStep works only on lists sorted by this same order.
bool KeyLess(ObjectId a1, ObjectId b1, ObjectId a2, ObjectId b2) { return std::tie(a1, b1) < std::tie(a2, b2); }

}  // namespace

PhysicsWorld::PhysicsWorld() {
    overlaps.reserve(64);
    current.reserve(64);
    next.reserve(64);
    exits.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // The colliders are not owned here, so only their links back are cleared; no end calls are
    // sent.
    for (Collider* c : attached) {
        c->attachedTo = nullptr;
        c->bodyId = {};
        c->slot = -1;
    }
}

void PhysicsWorld::Attach(Collider& c) {
    if (c.attachedTo) return;
    GameObject* object = c.entity().Get();
    if (!object) return;
    Transform& t = object->placement();
    BodyDesc desc;
    desc.shape = c.Shape(t.globalScale());
    desc.position = t.ToWorld(c.center);
    desc.rotation = t.rotation();
    desc.layer = object->layer;
    desc.trigger = c.isTrigger;
    desc.isStatic = c.isStatic;
    desc.owner = &c;
    desc.object = object;
    c.bodyId = collisionWorld.Add(desc);
    // Remembers what the body was made from, so the next Sync sends nothing unless something has
    // changed.
    c.syncedShape = desc.shape;
    c.syncedPosition = desc.position;
    c.syncedRotation = desc.rotation;
    c.syncedLayer = desc.layer;
    c.syncedTrigger = desc.trigger;
    c.syncedStatic = desc.isStatic;
    c.attachedTo = this;
    c.slot = static_cast<int>(attached.size());
    attached.push_back(&c);
}

void PhysicsWorld::Detach(Collider& c) {
    if (c.attachedTo != this) return;
    collisionWorld.Remove(c.bodyId);
    // The last collider moves into the freed slot, which avoids a search but changes the list's
    // order: when slot 1 of 0 to 3 leaves, the collider from slot 3 gets slot 1.
    Collider* last = attached.back();
    attached[static_cast<std::size_t>(c.slot)] = last;
    last->slot = c.slot;
    attached.pop_back();
    c.attachedTo = nullptr;
    c.bodyId = {};
    c.slot = -1;
    c.syncedShape = {};
    // Pairs are marked, not erased, because a handler may detach a collider while FixedStep is
    // looping over this list.
    for (Pair& p : current) {
        if (p.ended || (p.a != &c && p.b != &c)) continue;
        p.ended = true;
        if (p.entered) pending.push_back({p.a->shared_from_this(), p.b->shared_from_this()});
    }
}

void PhysicsWorld::Sync(Collider& c) {
    GameObject* object = c.entity().Get();
    if (!object) return;
    const Transform& t = object->placement();
    // Shape first: a new shape re-inserts the body, the pose below then applies to it.
    ShapeDesc shape = c.Shape(t.globalScale());
    if (!(shape == c.syncedShape)) {
        collisionWorld.SetShape(c.bodyId, shape);
        c.syncedShape = std::move(shape);
    }
    const Vector3 position = t.ToWorld(c.center);
    const Quaternion rotation = t.rotation();
    if (position != c.syncedPosition || rotation != c.syncedRotation) {
        collisionWorld.SetPose(c.bodyId, position, rotation);
        c.syncedPosition = position;
        c.syncedRotation = rotation;
    }
    if (object->layer != c.syncedLayer) {
        collisionWorld.SetLayer(c.bodyId, object->layer);
        c.syncedLayer = object->layer;
    }
    if (c.isTrigger != c.syncedTrigger || c.isStatic != c.syncedStatic) {
        collisionWorld.SetFlags(c.bodyId, c.isTrigger, c.isStatic);
        c.syncedTrigger = c.isTrigger;
        c.syncedStatic = c.isStatic;
    }
}

void PhysicsWorld::SyncTransforms() {
    for (Collider* c : attached) Sync(*c);
}

void PhysicsWorld::AttachExisting(World& world) {
    scanned = true;
    std::vector<Collider*> found;
    world.FindAll<Collider>(found);
    for (Collider* c : found)
        if (c->IsLive()) Attach(*c);
}

void PhysicsWorld::Notify(Collider& self, Collider& other, void (Component::*moment)(Collider&)) {
    GameObject* object = self.entity().Get();
    if (!object) return;
    const auto& list = object->components();
    // Components added by a handler first hear the next notification.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        // The copied pointer keeps the component alive through its own call, even if the handler
        // removes it from the object.
        std::shared_ptr<Component> c = list[i];
        if (!c->IsDestroyed() && c->IsLive()) ((*c).*moment)(other);
    }
}

void PhysicsWorld::NotifyPair(Collider& a, Collider& b, void (Component::*moment)(Collider&)) {
    Notify(a, b, moment);
    Notify(b, a, moment);
}

void PhysicsWorld::SendPendingExits(const GameObject* only) {
    // Handlers may end further pairs (appending to `pending`): index loop, copies.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        PendingExit p = pending[i];
        auto& a = static_cast<Collider&>(*p.a);
        auto& b = static_cast<Collider&>(*p.b);
        if (only && a.entity().Raw() != only && b.entity().Raw() != only) {
            // Entries that stay are packed to the front: if only the second of three concerns the
            // object, the third moves to index 1 and the list shrinks to two.
            pending[kept++] = std::move(p);
            continue;
        }
        NotifyPair(a, b, &Component::OnOverlapEnd);
    }
    pending.resize(kept);
}

void PhysicsWorld::FixedStep(World& world) {
    if (!scanned) AttachExisting(world);
    SyncTransforms();
    SendPendingExits(nullptr);

    collisionWorld.FindTriggerOverlaps(overlaps);
    next.clear();
    for (const OverlapPair& o : overlaps) {
        Collider* a = o.a;
        Collider* b = o.b;
        if (!a || !b || a->entity().Raw() == b->entity().Raw()) continue;
        // Gives two triggers the same key whichever way round they are found: (9, 4) becomes (4,
        // 9), so the next step recognises the pair.
        if (a->syncedTrigger && b->syncedTrigger && b->Id() < a->Id()) std::swap(a, b);
        next.push_back({a, b, a->Id(), b->Id()});
    }
    std::sort(next.begin(), next.end(), [](const Pair& x, const Pair& y) { return KeyLess(x.ia, x.ib, y.ia, y.ib); });
    // A duplicate left in the list would find no partner in the merge and count as a new pair,
    // with a second begin call.
    next.erase(std::unique(next.begin(), next.end(), [](const Pair& x, const Pair& y) { return x.ia == y.ia && x.ib == y.ib; }),
               next.end());

    // Merge with the last step's pairs: carried over (stay), new (enter), gone (exit).
    exits.clear();
    std::size_t i = 0, j = 0;
    // For example, last step (1,2), (1,5), (3,4) against now (1,5), (2,6): (1,2) and (3,4) end,
    // (1,5) goes on and (2,6) is new.
    while (i < current.size() || j < next.size()) {
        // The end call of such a pair goes through the pending list. If the two overlap again,
        // they count as new.
        if (i < current.size() && current[i].ended) {
            ++i;
        } else if (j == next.size() || (i < current.size() && KeyLess(current[i].ia, current[i].ib, next[j].ia, next[j].ib))) {
            if (current[i].entered) exits.push_back(current[i]);
            ++i;
        } else if (i == current.size() || KeyLess(next[j].ia, next[j].ib, current[i].ia, current[i].ib)) {
            next[j].entered = next[j].continuing = false;
            ++j;
        } else {
            next[j].entered = next[j].continuing = current[i].entered;
            ++i;
            ++j;
        }
    }
    // Swapped before any handler runs, so a Detach made by a handler marks the pairs of this step.
    std::swap(current, next);

    for (const Pair& p : exits) NotifyPair(*p.a, *p.b, &Component::OnOverlapEnd);
    // Handlers may end pairs (marking them) but never add or remove any here.
    for (Pair& p : current) {
        if (p.entered || p.ended) continue;
        p.entered = true;  // before the call: a pair ended by its own handler still gets its exit
        NotifyPair(*p.a, *p.b, &Component::OnOverlapBegin);
    }
    // The merge has already set continuing, so a pair that began just above gets its first stay
    // call in the next step at the earliest.
    for (Pair& p : current)
        if (p.continuing && !p.ended) NotifyPair(*p.a, *p.b, &Component::OnOverlapStay);
}

void PhysicsWorld::OnDestroyObject(GameObject& object) {
    // Runs backwards because Detach fills the gap with the last collider, which has then been
    // checked already.
    for (std::size_t i = attached.size(); i-- > 0;)
        if (i < attached.size() && attached[i]->entity().Raw() == &object) Detach(*attached[i]);
    SendPendingExits(&object);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned layerMask,
                           RayHit& hit) const {
    return collisionWorld.Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RayHit& hit) const {
    return Raycast(origin, direction, std::numeric_limits<float>::infinity(), DefaultQueryLayers, hit);
}

int PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float distance,
                             RayHit* buffer, int capacity, unsigned layerMask) const {
    return collisionWorld.SphereCast(origin, radius, direction, distance, buffer, capacity, layerMask);
}

bool PhysicsWorld::Raycast(const Camera& camera, Vector2 screenPoint, RayHit& hit) const {
    const Ray ray = camera.RayThroughScreen(screenPoint);
    return Raycast(ray.origin, ray.direction, hit);
}

}  // namespace Engine::Physics
