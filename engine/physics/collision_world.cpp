/*
 * Keeps collision bodies in reusable slots and answers ray casts, sphere sweeps and trigger
 * overlap searches through Bullet. Add fills a Body, builds its shape and inserts it into the
 * broadphase; the handle it returns is checked by Impl::Get in the calls that change or remove the
 * body. Bullet reports collision objects and proxies, and the user pointer set in Add leads from
 * them back to the Body with its owner and flags. A new shape or new flags take the body out and
 * insert it again, while a new pose refreshes its bounds at once, as the overlap search does not.
 */
#include "engine/physics/collision_world.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/physics/bullet_memory.h"

namespace Engine::Physics {
namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's quaternion constructor takes w last, whereas the engine's takes it first.
btTransform Pose(Vector3 p, Quaternion q) { return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(p)); }

}  // namespace

// Must stay at one address while it is in the world: Bullet holds pointers to the object and its
// shape, and the user pointer leads back here. Holding each Body by unique_ptr lets the slot
// vector grow without moving it.
struct Body {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;  ///< Views `mesh`.
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;     ///< Unscaled mesh under a scaling wrapper.
    std::shared_ptr<const TriangleMesh> mesh;
    int layer = 0;
    bool trigger = false;
    bool isStatic = false;
    Collider* owner = nullptr;
    GameObject* ownerObject = nullptr;
};

namespace {

// Works only for objects that went through Add. The sweep probe has no user pointer and must not
// be passed here.
Body& BodyOf(const btCollisionObject* o) { return *static_cast<Body*>(o->getUserPointer()); }

// Replaces the body's shape and everything under it. The body must be out of the world, because
// the old shape is destroyed before the new one is set.
void BuildShape(Body& b, const ShapeDesc& d) {
    // Released from the outside in: the scaling wrapper refers to meshShape, which refers to
    // meshData, which views the arrays in mesh.
    b.shape.reset();
    b.meshShape.reset();
    b.meshData.reset();
    b.mesh.reset();
    switch (d.kind) {
        case ShapeKind::Box: {
            // Negative half sizes count by magnitude. A smallest half size of 0.02 ends with a
            // margin of 0.005, while 0.5 would give 0.125 and is capped at 0.04.
            const Vector3 h = glm::abs(d.halfExtents);
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // Bullet keeps the margin inside the box; thin boxes need a thinner one.
            box->setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
            b.shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere: b.shape = std::make_unique<btSphereShape>(std::abs(d.radius)); break;
        case ShapeKind::Capsule: {
            const float r = std::abs(d.radius);
            // Bullet wants the length between the cap centres, not end to end: height 2 with
            // radius 0.5 leaves 1. A height below two radii leaves 0, a sphere.
            const float cylinder = std::max(0.0f, std::abs(d.height) - 2 * r);
            if (d.axis == 0) b.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (d.axis == 2) b.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else b.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        }
        case ShapeKind::Mesh: {
            // A mesh without a full triangle still gets a shape, so the body keeps a working
            // handle but collides with nothing.
            if (!d.mesh || d.mesh->indices.size() < 3 || d.mesh->vertices.empty()) {
                b.shape = std::make_unique<btEmptyShape>();
                break;
            }
            // Shares ownership of the triangles, since Bullet reads the index and vertex arrays in
            // place instead of copying them.
            b.mesh = d.mesh;
            auto& m = *b.mesh;
            b.meshData = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(m.indices.size() / 3), const_cast<int*>(m.indices.data()), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(m.vertices.size()), const_cast<float*>(&m.vertices[0].x), static_cast<int>(sizeof(Vector3)));
            b.meshShape = std::make_unique<btBvhTriangleMeshShape>(b.meshData.get(), true);
            // The tree is built over unscaled vertices. At scale 1 it serves as the shape itself,
            // and meshShape becomes null; otherwise the wrapper points to it, so meshShape must
            // outlive the wrapper.
            if (d.meshScale == Vector3(1, 1, 1)) {
                b.shape = std::move(b.meshShape);
            } else {
                b.shape = std::make_unique<btScaledBvhTriangleMeshShape>(b.meshShape.get(), ToBt(d.meshScale));
            }
            break;
        }
    }
    b.object.setCollisionShape(b.shape.get());
}

/// Only pairs that can report a trigger overlap reach the narrow phase.
struct TriggerPairFilter final : btOverlapFilterCallback {
    // Replaces Bullet's own group and mask test, so layers have no say in trigger overlaps. Two
    // solids are never paired, nor are two static bodies, even if both are triggers.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Body& a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Body& b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return (a.trigger || b.trigger) && !(a.isStatic && b.isStatic);
    }
};

bool LayerAllowed(const btBroadphaseProxy* proxy, unsigned mask) {
    // Layer 31 makes the stored group a negative int; the cast back to unsigned restores its
    // single bit.
    return (static_cast<unsigned>(proxy->m_collisionFilterGroup) & mask) != 0;
}

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, unsigned m, bool t)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
    // Decides from the layer mask and trigger rule alone, without the callback's own group and
    // mask, so a skipped body cannot hide one behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return LayerAllowed(proxy, mask) &&
               (triggers || !BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)).trigger);
    }
    unsigned mask;
    bool triggers;
};

/// Is the probe inside or touching the body? Keeps the deepest point on the body.
struct OverlapTest final : btCollisionWorld::ContactResultCallback {
    explicit OverlapTest(const btCollisionObject* p) : probe(p) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can also report points that are close but still apart, with a positive distance.
        // Those don't count as overlap, while exact touching at 0 does.
        if (cp.getDistance() <= 0 && cp.getDistance() < depth) {
            depth = cp.getDistance();
            overlap = true;
            // The probe may come as either of the two objects, so the point is taken from the side
            // that is not the probe.
            point = w0->getCollisionObject() == probe ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
        }
        return 0;
    }
    const btCollisionObject* probe;
    bool overlap = false;
    btScalar depth = std::numeric_limits<btScalar>::max();
    btVector3 point{0, 0, 0};
};

/// The first time of impact of a sweep against one body.
struct FirstImpact final : btCollisionWorld::ConvexResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // The fraction starts at 1, the end of the sweep, and shrinks with each nearer impact. A
        // mesh can report several triangles, and the earliest wins.
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            hit = true;
            point = r.m_hitPointLocal;
            // The normal can arrive in the body's space, in which case the body's rotation brings
            // it into world space.
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        }
        return m_closestHitFraction;
    }
    bool hit = false;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

/// Keeps the `capacity` nearest hits in `buffer`, nearest first.
void InsertHit(RayHit* buffer, int capacity, int& count, const RayHit& hit) {
    // Needs a capacity of at least 1, which SphereCast ensures. When the buffer is full, a hit as
    // far as the last one is refused.
    if (count == capacity && !(hit.distance < buffer[count - 1].distance)) return;
    // A full buffer gives up its last entry. With capacity 3 and distances 1, 4, 7, a hit at 2
    // moves the 4 over the 7 and leaves 1, 2, 4. Equal distances keep their order of arrival.
    int i = count < capacity ? count++ : count - 1;
    while (i > 0 && hit.distance < buffer[i - 1].distance) {
        buffer[i] = buffer[i - 1];
        --i;
    }
    buffer[i] = hit;
}

}  // namespace

struct CollisionWorld::Impl {
    // Declaration order matters: the dispatcher takes the configuration, and the world takes all
    // three, so they must be constructed before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    TriggerPairFilter filter;
    std::vector<std::unique_ptr<Body>> bodies;  ///< Slots, indexed by BodyId::slot.
    std::vector<std::uint32_t> generations;     ///< Per slot, counted up at each Remove.
    std::vector<int> freeSlots;
    // The probe of sphere sweeps, reused by every query.
    btSphereShape probeShape{0.5f};
    btCollisionObject probe;

    Impl() {
        // Stops Bullet from recomputing the bounds of all bodies; inserting a body or setting its
        // pose updates that body's own.
        world.setForceUpdateAllAabbs(false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        probe.setCollisionShape(&probeShape);
    }

    bool Names(BodyId id) const {
        const auto slot = static_cast<std::size_t>(id.slot);
        // The sign is tested before the index is used, and the empty slot before the generation,
        // so a default handle with slot -1 simply names nothing.
        return id.slot >= 0 && slot < bodies.size() && bodies[slot] && generations[slot] == id.generation;
    }

    /// The body that handle names; throws for one that names none (never added, or removed).
    Body& Get(BodyId id) {
        if (!Names(id))
            throw std::out_of_range("CollisionWorld: no body " + std::to_string(id.slot) + " of generation " +
                                    std::to_string(id.generation));
        return *bodies[static_cast<std::size_t>(id.slot)];
    }

    /// How far an unlimited query from `origin` has to reach: just beyond the
    /// farthest corner of everything in the world.
    float Reach(Vector3 origin) {
        btVector3 lo, hi;
        broadphase.getBroadphaseAabb(lo, hi);
        // Takes the farther bound on each axis. Bounds of -10 to 10 on all axes seen from the
        // origin give the square root of 300, about 17.3, and 1 more makes 18.3.
        return glm::length(glm::max(glm::abs(FromBt(lo) - origin), glm::abs(FromBt(hi) - origin))) + 1;
    }

    void Insert(Body& b) {
        // The layer becomes a single group bit, with layers wrapped into 0..31. The mask of -1
        // accepts all groups, as filtering is left to the callbacks.
        world.addCollisionObject(&b.object, static_cast<int>(1u << (b.layer & 31)), -1);
    }
};

// The comma operator runs RouteBulletMemory before Impl creates this world's first Bullet objects.
CollisionWorld::CollisionWorld() : impl((RouteBulletMemory(), std::make_unique<Impl>())) {}

CollisionWorld::~CollisionWorld() {
    // Impl destroys its bodies before its Bullet world, whose destructor still goes through the
    // objects it holds, so they have to leave first.
    for (auto& b : impl->bodies)
        if (b) impl->world.removeCollisionObject(&b->object);
}

BodyId CollisionWorld::Add(const BodyDesc& desc) {
    BodyId id;
    // Reuses the slot freed last. If slot 0 held generation 0 and was removed, the next body there
    // gets generation 1, and the old handle is refused.
    if (!impl->freeSlots.empty()) {
        id.slot = impl->freeSlots.back();
        impl->freeSlots.pop_back();
    } else {
        id.slot = static_cast<int>(impl->bodies.size());
        impl->bodies.push_back(nullptr);
        impl->generations.push_back(0);
    }
    id.generation = impl->generations[static_cast<std::size_t>(id.slot)];
    auto& slot = impl->bodies[static_cast<std::size_t>(id.slot)];
    slot = std::make_unique<Body>();
    Body& b = *slot;
    b.layer = desc.layer;
    b.trigger = desc.trigger;
    b.isStatic = desc.isStatic;
    b.owner = desc.owner;
    b.ownerObject = desc.object;
    // Set before Insert, because the pair filter looks up the Body as soon as the broadphase
    // considers a pair.
    b.object.setUserPointer(&b);
    b.object.setUserIndex(id.slot);
    if (b.trigger) b.object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    BuildShape(b, desc.shape);
    // The pose and shape must be in place before Insert, which computes the body's bounds from
    // both.
    b.object.setWorldTransform(Pose(desc.position, desc.rotation));
    impl->Insert(b);
    return id;
}

bool CollisionWorld::Contains(BodyId id) const { return impl->Names(id); }

void CollisionWorld::Remove(BodyId id) {
    Body& b = impl->Get(id);
    // Bullet must let go of the object, its proxy and its cached pairs before reset destroys it.
    impl->world.removeCollisionObject(&b.object);
    const auto slot = static_cast<std::size_t>(id.slot);
    impl->bodies[slot].reset();
    ++impl->generations[slot];
    impl->freeSlots.push_back(id.slot);
}

void CollisionWorld::SetPose(BodyId id, Vector3 position, Quaternion rotation) {
    Body& b = impl->Get(id);
    b.object.setWorldTransform(Pose(position, rotation));
    // FindTriggerOverlaps and the queries rely on the broadphase bounds as they stand, so without
    // this they would look for the body in its old place.
    impl->world.updateSingleAabb(&b.object);
}

void CollisionWorld::SetShape(BodyId id, const ShapeDesc& shape) {
    Body& b = impl->Get(id);
    // The broadphase and the cached pair algorithms know the old shape: re-insert.
    impl->world.removeCollisionObject(&b.object);
    BuildShape(b, shape);
    impl->Insert(b);
}

void CollisionWorld::SetLayer(BodyId id, int layer) {
    Body& b = impl->Get(id);
    b.layer = layer;
    // Changing the group in place is enough: queries read it from the proxy, and trigger pairs
    // don't depend on layers.
    if (auto* proxy = b.object.getBroadphaseHandle()) proxy->m_collisionFilterGroup = static_cast<int>(1u << (layer & 31));
}

void CollisionWorld::SetFlags(BodyId id, bool trigger, bool isStatic) {
    Body& b = impl->Get(id);
    // Unchanged flags return early, which keeps the pairs and contacts already cached.
    if (b.trigger == trigger && b.isStatic == isStatic) return;
    impl->world.removeCollisionObject(&b.object);  // pairs were filtered with the old flags
    b.trigger = trigger;
    b.isStatic = isStatic;
    b.object.setCollisionFlags(trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    impl->Insert(b);
}

bool CollisionWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned layerMask,
                             RayHit& hit) const {
    const float len = glm::length(direction);
    // The negated comparisons also turn away NaN. A miss, here or below, leaves hit untouched.
    if (!(len > 0) || !(maxDistance > 0) || std::isnan(maxDistance)) return false;
    const Vector3 dir = direction / len;
    // An infinite end point would ruin the arithmetic, so an unlimited ray ends just beyond the
    // world's bounds.
    const float reach = std::isinf(maxDistance) ? impl->Reach(origin) : maxDistance;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    ClosestRay cb(from, to, layerMask, queriesHitTriggers);
    impl->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const Body& body = BodyOf(cb.m_collisionObject);
    hit.collider = body.owner;
    hit.entity = body.ownerObject;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    // The fraction is relative to the ray actually cast: 0.25 of a reach of 20 is a distance of 5.
    hit.distance = cb.m_closestHitFraction * reach;
    return true;
}

namespace {

/// Visits every body whose bounds the swept sphere's bounds touch, once.
struct SweepVisitor final : btBroadphaseRayCallback {
    btCollisionWorld& world;
    btCollisionObject& probe;
    const btSphereShape& sphere;
    btTransform from, to;
    float distance;
    unsigned mask;
    bool triggers;
    RayHit* buffer;
    int capacity;
    int count = 0;

    SweepVisitor(btCollisionWorld& w, btCollisionObject& p, const btSphereShape& s, Vector3 origin, Vector3 dir,
                 float dist, unsigned m, bool t, RayHit* buf, int cap)
        : world(w), probe(p), sphere(s), from(btQuaternion::getIdentity(), ToBt(origin)),
          to(btQuaternion::getIdentity(), ToBt(origin + dir * dist)), distance(dist), mask(m), triggers(t),
          buffer(buf), capacity(cap) {
        const btVector3 ray = to.getOrigin() - from.getOrigin();
        for (int i = 0; i < 3; ++i) {
            // The broadphase reads these inverses and signs for its box tests. A zero component
            // gets a huge value in place of a division by zero.
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // As dir has unit length, this is the length of the sweep; for a sphere that stays in
        // place it is 0.
        m_lambda_max = ToBt(dir).dot(ray);
        // Puts the shared probe at the start of the sweep, where process tests for initial
        // overlaps.
        probe.setWorldTransform(from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const Body& body = BodyOf(object);
        // Returning true lets the traversal go on to the next candidate.
        if (!LayerAllowed(proxy, mask) || (!triggers && body.trigger)) return true;
        OverlapTest overlap(&probe);
        // Tested before the sweep so that a body overlapped at the start is reported once, at
        // distance 0 and with a zero normal, and not swept again.
        world.contactPairTest(&probe, object, overlap);
        if (overlap.overlap) {
            InsertHit(buffer, capacity, count, {body.owner, body.ownerObject, FromBt(overlap.point), {0, 0, 0}, 0});
            return true;
        }
        if (distance <= 0) return true;
        FirstImpact impact;
        // Touching bounds only make a candidate; this sweeps the sphere against the real shape. A
        // fraction of 0.25 over a distance of 8 becomes a hit at 2.
        btCollisionWorld::objectQuerySingle(&sphere, from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), impact, 0);
        if (impact.hit)
            InsertHit(buffer, capacity, count,
                      {body.owner, body.ownerObject, FromBt(impact.point), glm::normalize(FromBt(impact.normal)),
                       impact.m_closestHitFraction * distance});
        return true;
    }
};

}  // namespace

int CollisionWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float distance, RayHit* buffer,
                               int capacity, unsigned layerMask) const {
    if (!buffer || capacity <= 0 || !(radius > 0)) return 0;
    const float len = glm::length(direction);
    Vector3 dir{0, 0, 0};
    if (len > 0) dir = direction / len;
    // Without a direction or a positive distance the sweep shrinks to an overlap test at origin.
    if (len == 0 || !(distance > 0)) distance = 0;
    else if (std::isinf(distance)) distance = impl->Reach(origin);
    // The probe uses this same shape, so the radius has to be set before the visitor tests
    // anything.
    impl->probeShape.setUnscaledRadius(radius);
    SweepVisitor visitor(impl->world, impl->probe, impl->probeShape, origin, dir, distance, layerMask,
                         queriesHitTriggers, buffer, capacity);
    // The broadphase traces just the centre's path, so it is widened by the radius on each side to
    // find bodies that only the sphere's surface reaches.
    const btVector3 extent(radius, radius, radius);
    impl->broadphase.rayTest(visitor.from.getOrigin(), visitor.to.getOrigin(), visitor, -extent, extent);
    return visitor.count;
}

void CollisionWorld::FindTriggerOverlaps(std::vector<OverlapPair>& out) {
    out.clear();
    // Refreshes the pair list first, since the dispatcher computes contacts for the pairs in that
    // list.
    impl->world.computeOverlappingPairs();
    impl->dispatcher.dispatchAllCollisionPairs(impl->broadphase.getOverlappingPairCache(), impl->world.getDispatchInfo(),
                                               &impl->dispatcher);
    const int manifolds = impl->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = impl->dispatcher.getManifoldByIndexInternal(i);
        bool touching = false;
        // A manifold may hold no points, or points that are still apart; one at distance 0 or less
        // is enough to count the pair.
        for (int c = 0; c < m->getNumContacts() && !touching; ++c) touching = m->getContactPoint(c).getDistance() <= 0;
        if (!touching) continue;
        const Body& a = BodyOf(m->getBody0());
        const Body& b = BodyOf(m->getBody1());
        // The filter admits no pair without a trigger, so if a is not one, b is. Two triggers keep
        // the manifold's order.
        if (a.trigger) out.push_back({a.owner, b.owner});
        else out.push_back({b.owner, a.owner});
    }
}

btCollisionWorld* CollisionWorld::native() const { return &impl->world; }

}  // namespace Engine::Physics
