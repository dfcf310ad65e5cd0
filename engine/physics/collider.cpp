/*
 * Ties a component's active time to its place in the physics world: activation attaches it if the
 * world has a PhysicsWorld, and deactivation detaches it through the stored pointer, doing nothing
 * when that is null.
 */
#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/describe.h"

namespace Engine {

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Base<Component>();
    t.Field("IsTrigger", &Collider::isTrigger);
    t.Field("IsStatic", &Collider::isStatic);
    t.Field("Center", &Collider::center);
}

void Collider::OnActivate() {
    if (auto* physics = world().GetSystem<Physics::PhysicsWorld>()) physics->Attach(*this);
}

void Collider::OnDeactivate() {
    if (attachedTo) attachedTo->Detach(*this);
}

}  // namespace Engine
