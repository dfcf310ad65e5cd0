/*
 * Enters the height-field record, the collider base and the four concrete colliders into the type
 * registry under fixed names. The record and the base go in before MeshCollider, whose description
 * refers to both.
 */
#include "engine/physics/register_types.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/describe.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& r) {
    Register<Physics::HeightFieldDesc>(r, "Engine.Physics.HeightField");
    Register<Collider>(r, "Engine.Collider");
    Register<Physics::BoxCollider>(r, "Engine.Physics.BoxCollider");
    Register<Physics::SphereCollider>(r, "Engine.Physics.SphereCollider");
    Register<Physics::CapsuleCollider>(r, "Engine.Physics.CapsuleCollider");
    Register<Physics::MeshCollider>(r, "Engine.Physics.MeshCollider");
}

}  // namespace Engine
