#pragma once
// What a pointer notification carries. The same data object is passed to every
// component of the receiving object in turn, so a handler can set `used` and
// the next handler can test it.
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;              ///< Finger id (0 for the mouse).
    Vector2 position{0, 0};         ///< Current screen position in pixels, origin bottom-left.
    Vector2 pressPosition{0, 0};    ///< Where the pointer went down.
    Vector2 delta{0, 0};            ///< Movement since the previous event, in pixels.
    bool used = false;              ///< Set by a handler that consumed the event.
    Ref<GameObject> pointerPress;   ///< Object that received the press, if any.
    bool hasWorldHit = false;       ///< True when delivered to a 3D object through a ray cast.
    Vector3 worldPosition{0, 0, 0}; ///< Ray-cast hit point on that object.
    Vector3 worldNormal{0, 1, 0};   ///< Surface normal at the hit point.
};

}  // namespace Engine
