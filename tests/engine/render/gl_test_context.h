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

/// The shared window (made on first use, SDL_VIDEODRIVER=offscreen), 320 x 180.
Platform::Window& GlWindow();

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
