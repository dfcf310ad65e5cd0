#pragma once
// Which widget is under a screen point. Graphics with `raycastTarget` and
// buttons take the pointer where their rectangle is drawn; the topmost one (the
// last drawn) wins, canvases of higher sorting order first. Subtrees under a
// CanvasGroup that does not block raycasts are passed over. Rectangles are
// taken as last placed (the event system lays the canvases out first).
#include <vector>

#include "engine/math/math.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Engine::UI {

class Canvas;

/// The topmost widget object of `canvas` under `screenPoint`, or null.
GameObject* RaycastCanvas(Canvas& canvas, Vector2 screenPoint);

/// The topmost widget object of any of `canvases` (lowest sorting order first), or null.
GameObject* RaycastCanvases(const std::vector<Canvas*>& canvases, Vector2 screenPoint);

/// The object whose components get the pointer events for a widget hit: the
/// nearest object from `hit` up to its canvas that holds a Button; failing
/// that, the nearest that holds any component besides the widget parts
/// (rectangle, image, text, canvas group, canvas); failing that, `hit` itself.
/// So a press on a button's label or icon reaches the button.
GameObject& PointerReceiver(GameObject& hit);

}  // namespace Engine::UI
