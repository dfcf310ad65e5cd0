#pragma once
// Collider: the shape of a scene object for ray casts, sweeps and trigger
// volumes. While enabled and active it has a body in the PhysicsWorld of its
// world, which moves it to its object's transform (plus `center`) at every
// physics step. A trigger collider reports overlaps through the components'
// OnOverlapBegin / Stay / Exit instead of being solid.
#include <memory>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/collision_world.h"

namespace Engine {

template <class T> class TypeBuilder;

namespace Physics {
class PhysicsWorld;
}

class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& t);

    bool isTrigger = false;        ///< A volume that reports overlaps instead of being solid.
    bool isStatic = false;         ///< Never moves; two static colliders never report overlaps.
    Vector3 center{0, 0, 0};       ///< Centre of the shape in the object's space.

    /// The shape in world units for the object's world scale.
    virtual Physics::ShapeDesc Shape(Vector3 globalScale) const = 0;
    /// The body in its physics world; not valid() while it has none.
    Physics::BodyId body() const { return bodyId; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class Physics::PhysicsWorld;
    Physics::PhysicsWorld* attachedTo = nullptr;
    Physics::BodyId bodyId;
    int slot = -1;                      ///< Position in the world's collider list.
    // What the body was last given, to touch Bullet only on change.
    Vector3 syncedPosition{0, 0, 0};
    Quaternion syncedRotation{1, 0, 0, 0};
    Physics::ShapeDesc syncedShape;
    int syncedLayer = 0;
    bool syncedTrigger = false;
    bool syncedStatic = false;
};

namespace Physics {
using Engine::Collider;
}

}  // namespace Engine
