#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/describe.h"

namespace Engine {

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Base<Component>();
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("isStatic", &Collider::isStatic);
    t.Field("center", &Collider::center);
}

void Collider::OnEnable() {
    if (auto* physics = world().GetSystem<Physics::PhysicsWorld>()) physics->Attach(*this);
}

void Collider::OnDisable() {
    if (attachedTo) attachedTo->Detach(*this);
}

}  // namespace Engine
