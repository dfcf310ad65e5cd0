#pragma once
// Gathers the triangles of a canvas: every active graphic in drawing order
// (parents before children, siblings in order), faded by the canvas groups
// above it.
namespace Engine::UI {

class Canvas;
class UIMesh;

/// Appends the canvas's triangles to `mesh`; the canvas must have been laid out.
void BuildCanvasMesh(Canvas& canvas, UIMesh& mesh);

}  // namespace Engine::UI
