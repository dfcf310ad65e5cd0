#pragma once
// One offscreen window and GL context shared by every test in the binary, and
// a World to put objects in.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/reflect/type_info.h"

namespace Engine::Testing {

/// The one window and GL context of the test binary, made on first use
/// (SDL_VIDEODRIVER=offscreen) at `width` x `height`; later calls get that
/// same window whatever size they ask for.
Platform::Window& OffscreenWindow(int width, int height);

/// The render tests' window, 320 x 180.
inline Platform::Window& GlWindow() { return OffscreenWindow(320, 180); }

/// A registry with the render types.
const TypeRegistry& RenderTypes();

/// A World over an empty content folder.
std::unique_ptr<World> MakeWorld();

/// The screen pixel at (x, y) from the bottom-left, as RGBA8.
struct Rgba {
    int r, g, b, a;
};
Rgba ScreenPixel(int x, int y);

}  // namespace Engine::Testing
