#pragma once
// How the event system finds the 3D object under the pointer when no widget
// takes it: a resolver the physics module registers (a ray cast from the main
// camera through the screen point), so the interface does not depend on the
// physics engine.
#include <functional>

#include "engine/math/math.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

/// What a world ray cast under the pointer hit.
struct WorldPointerHit {
    GameObject* object = nullptr;  ///< The object of the collider hit.
    Vector3 point{0, 0, 0};        ///< Hit point in world space.
    Vector3 normal{0, 1, 0};       ///< Surface normal there.
};

/// Casts through a screen point (pixels, origin bottom-left); true and `hit`
/// filled when something was hit.
using WorldPointerTarget = std::function<bool(Vector2 screenPoint, WorldPointerHit& hit)>;

}  // namespace Engine::UI
