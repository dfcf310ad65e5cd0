#pragma once
// The collision world: shapes placed in space with a layer, a trigger flag and
// an owning collider, and the queries over them. It wraps Bullet's collision
// world (no dynamics: nothing moves by itself) so nothing above sees Bullet.
// Colliders (collider.h) keep their body in step with their object; tests and
// tools may use the world directly.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/ray_hit.h"
#include "engine/physics/triangle_mesh.h"

class btCollisionWorld;

namespace Engine::Physics {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

/// A shape in its body's space, already scaled.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;         ///< Which primitive.
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};   ///< Box half sizes.
    float radius = 0.5f;                     ///< Sphere and capsule radius.
    float height = 2;                        ///< Capsule length end to end, caps included.
    int axis = 1;                            ///< Capsule axis: 0 x, 1 y, 2 z.
    std::shared_ptr<const TriangleMesh> mesh;  ///< Mesh triangles (kept alive by the body).
    Vector3 meshScale{1, 1, 1};              ///< Scale applied to the mesh vertices.

    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

/// A body to add.
struct BodyDesc {
    ShapeDesc shape;                    ///< Its shape.
    Vector3 position{0, 0, 0};          ///< World position of the shape's centre.
    Quaternion rotation{1, 0, 0, 0};    ///< World rotation.
    int layer = 0;                      ///< 0..31.
    bool trigger = false;               ///< A volume that reports overlaps instead of being solid.
    bool isStatic = false;              ///< Never moves; two static bodies never report overlaps.
    Collider* owner = nullptr;          ///< Reported in hits and pairs.
    GameObject* object = nullptr;       ///< The owner's object, reported in hits.
};

/// A body of a collision world. Slots are reused after Remove; the generation
/// tells a handle kept past its body's removal from the slot's next body, so
/// the world refuses it instead of acting on the wrong body.
struct BodyId {
    int slot = -1;                 ///< Index of the body's slot; -1 names no body.
    std::uint32_t generation = 0;  ///< The slot's generation when the body was added.

    bool valid() const { return slot >= 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

/// Two bodies overlapping where at least one is a trigger.
struct OverlapPair {
    Collider* a = nullptr;  ///< The trigger (the lower id when both are).
    Collider* b = nullptr;  ///< The other body.
};

class CollisionWorld {
public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    BodyId Add(const BodyDesc& body);
    /// Whether `body` names a body of this world (false once it was removed).
    [[nodiscard]] bool Contains(BodyId body) const;
    // These throw std::out_of_range for a handle that names no body of this world.
    void Remove(BodyId body);
    void SetPose(BodyId body, Vector3 position, Quaternion rotation);
    void SetShape(BodyId body, const ShapeDesc& shape);
    void SetLayer(BodyId body, int layer);
    /// Changes what kind of body it is (pairs already found are dropped and found again).
    void SetFlags(BodyId body, bool trigger, bool isStatic);

    /// Whether ray casts and sweeps report trigger volumes.
    bool queriesHitTriggers = true;

    /// The nearest hit along the ray within `maxDistance` (infinity: no limit) on
    /// layers in `layerMask`. A zero direction or a distance of 0 or less hits nothing.
    [[nodiscard]] bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned layerMask, RayHit& hit) const;

    /// Sweeps a sphere and writes the nearest hits, at most `capacity`, into
    /// `buffer` sorted by distance; bodies the sphere overlaps at the start are
    /// hits at distance 0. Returns the number written.
    [[nodiscard]] int SphereCast(Vector3 origin, float radius, Vector3 direction, float distance, RayHit* buffer,
                   int capacity, unsigned layerMask) const;

    /// Updates the overlaps and writes every overlapping pair with a trigger
    /// on at least one side (and not both static) into `out`, unordered.
    void FindTriggerOverlaps(std::vector<OverlapPair>& out);

    /// The Bullet world, for benchmarks that compare against it.
    btCollisionWorld* native() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine::Physics
