/*
 * Describes the radius field to the type system and makes the collision shape from it.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace Engine::Physics {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>();
    t.Field("Radius", &SphereCollider::radius);
}

ShapeDesc SphereCollider::Shape(Vector3 globalScale) const {
    const Vector3 s = glm::abs(globalScale);
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    // Signs are dropped: radius 0.5 under scale (1, -3, 2) gives 1.5.
    d.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return d;
}

}  // namespace Engine::Physics
