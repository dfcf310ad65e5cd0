#pragma once
#include "engine/physics/collider.h"

namespace Engine::Physics {

/// A box of `size` around `center`, in the object's space.
class BoxCollider final : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& t);
    Vector3 size{1, 1, 1};  ///< Edge lengths before the object's scale.
    ShapeDesc Shape(Vector3 globalScale) const override;
};

}  // namespace Engine::Physics
