/*
 * Turns the collider's fields and the object's scale into a capsule shape whose sizes are never
 * negative.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace Engine::Physics {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>();
    t.Field("Radius", &CapsuleCollider::radius);
    t.Field("Height", &CapsuleCollider::height);
    t.Field("Direction", &CapsuleCollider::direction);
}

ShapeDesc CapsuleCollider::Shape(Vector3 globalScale) const {
    const Vector3 s = glm::abs(globalScale);
    // An out-of-range direction lands on the nearest axis, so 7 becomes 2 and the indexing of s
    // stays within bounds.
    const int axis = std::clamp(direction, 0, 2);
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.axis = axis;
    // With radius 0.5, height 2, direction 1 and scale (1, 3, 2), the cross axes z and x give
    // radius 0.5 * 2 = 1, and the height is 2 * 3 = 6. The floor of two radii leaves a sphere when
    // the caps would otherwise meet.
    d.radius = std::abs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    d.height = std::max(std::abs(height) * s[axis], 2 * d.radius);
    return d;
}

}  // namespace Engine::Physics
