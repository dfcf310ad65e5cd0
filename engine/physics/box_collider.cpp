/*
 * Registers the box's size as a field and turns it, with the object's scale, into a shape.
 */
#include "engine/physics/box_collider.h"

#include "engine/reflect/describe.h"

namespace Engine::Physics {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>();
    t.Field("Size", &BoxCollider::size);
}

ShapeDesc BoxCollider::Shape(Vector3 globalScale) const {
    ShapeDesc s;
    s.kind = ShapeKind::Box;
    // The absolute value keeps mirrored objects valid: size 2 at scale -3 gives a half extent of
    // 3.
    s.halfExtents = glm::abs(size * globalScale) * 0.5f;
    return s;
}

}  // namespace Engine::Physics
