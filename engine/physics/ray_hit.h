#pragma once
// What a ray cast or a sphere sweep reports for one collider.
#include "engine/math/math.h"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

namespace Engine::Physics {

struct RayHit {
    Collider* collider = nullptr;      ///< The collider hit.
    GameObject* entity = nullptr;      ///< Its scene object.
    Vector3 point{0, 0, 0};            ///< World point of the hit (on the collider's surface).
    Vector3 normal{0, 0, 0};           ///< Surface normal there, unit length (zero for an initial overlap).
    float distance = 0;                ///< Along the query's direction; 0 when the shape started inside.
};

}  // namespace Engine::Physics
