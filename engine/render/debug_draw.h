#pragma once
// Debug lines in world space, drawn by the render system's cameras over the
// scene (depth-tested). A line with duration 0 lasts one frame: the next frame
// drawn shows it, then it is gone. Does nothing while no render system exists.
#include "engine/math/math.h"

namespace Engine::Debug {

void DrawLine(Vector3 start, Vector3 end, Color color = {1, 1, 1, 1}, float duration = 0);
/// A line from `start` to `start + direction` (the direction's length counts).
void DrawRay(Vector3 start, Vector3 direction, Color color = {1, 1, 1, 1}, float duration = 0);

}  // namespace Engine::Debug
