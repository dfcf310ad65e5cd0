#pragma once
// A half-line in world space, as cameras make them through screen points and
// ray casts take them.
#include <glm/geometric.hpp>

#include "engine/math/math.h"

namespace Engine {

struct Ray {
    Vector3 origin{0, 0, 0};     ///< Where the ray starts.
    Vector3 direction{0, 0, 1};  ///< Unit direction.

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(glm::normalize(d)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
