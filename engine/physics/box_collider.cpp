/*
 * Applies the object's scale to the edge lengths and halves them, the form the collision world
 * takes.
 */
#include "engine/physics/box_collider.h"

#include "engine/reflect/describe.h"

namespace Engine::Physics {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>();
    t.Field("Size", &BoxCollider::size);
}

ShapeDesc BoxCollider::Shape(Vector3 lossyScale) const {
    ShapeDesc s;
    s.kind = ShapeKind::Box;
    // The absolute value keeps mirrored objects valid: size 2 at scale -3 gives 3.
    s.halfExtents = glm::abs(size * lossyScale) * 0.5f;
    return s;
}

}  // namespace Engine::Physics
