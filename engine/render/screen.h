#pragma once
// The size of the screen the frame is drawn to, in pixels. The window backend
// sets it when the window is made and whenever its drawable changes size;
// cameras read it to map between world and screen.
namespace Engine::Screen {

int width();
int height();
/// Called by the window backend (and by tests that render without one).
void SetSize(int width, int height);

}  // namespace Engine::Screen
