#pragma once
#include "engine/physics/collider.h"

namespace Engine::Physics {

/// A sphere around `center`; a non-uniform scale uses its largest axis.
class SphereCollider final : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& t);
    float radius = 0.5f;  ///< Before the object's scale.
    ShapeDesc Shape(Vector3 globalScale) const override;
};

}  // namespace Engine::Physics
