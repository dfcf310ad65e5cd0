#pragma once
#include "engine/physics/collider.h"

namespace Engine::Physics {

/// A capsule around `center` along one of the object's axes.
class CapsuleCollider final : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& t);
    float radius = 0.5f;  ///< Before the object's scale (largest of the two cross axes).
    float height = 2;     ///< End to end, caps included, before the scale along the axis.
    int direction = 1;    ///< Axis: 0 x, 1 y, 2 z.
    ShapeDesc Shape(Vector3 globalScale) const override;
};

}  // namespace Engine::Physics
