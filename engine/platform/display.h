#pragma once
// Whether the program may find a display to open its window on, before
// trying: on the desktop a video driver chosen, or an X11 or Wayland display
// named in the environment; a browser page always has its canvas.
namespace Engine::Platform {

bool DisplayMayExist();

}  // namespace Engine::Platform
