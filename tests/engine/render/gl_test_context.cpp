/*
 * Makes the window, type registry and World that the render tests run on, and reads single pixels
 * back from the screen.
 */
#include "gl_test_context.h"

#include <cstdlib>

#include "engine/platform/screen_capture.h"
#include "engine/reflect/type_info.h"
#include "engine/render/register_types.h"

namespace Engine::Testing {

Platform::Window& OffscreenWindow(int width, int height) {
    static std::unique_ptr<Platform::Window> window = [&] {
        // The final 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Platform::WindowSettings s;
        s.width = width;
        s.height = height;
        s.pace = false;
        // The same tests run a second time on an OpenGL ES 3.0 context (what
        // WebGL 2 gives a browser build): see this folder's CMakeLists.txt.
        s.openGLES = std::getenv("QF_TEST_GLES") != nullptr;
        return std::make_unique<Platform::Window>(s);
    }();
    return *window;
}

const TypeRegistry& RenderTypes() {
    // Never deleted, so the reference stays valid even while other statics are destroyed at exit.
    static TypeRegistry* registry = [] {
        auto* r = new TypeRegistry();
        RegisterRenderTypes(*r);
        return r;
    }();
    return *registry;
}

std::unique_ptr<World> MakeWorld() {
    static const std::filesystem::path empty = [] {
        auto p = std::filesystem::temp_directory_path() / "quillfen_render_test_content";
        std::filesystem::create_directories(p);
        return p;
    }();
    auto world = std::make_unique<World>(RenderTypes(), empty);
    // Loaders go into this world's own assets, so each call registers them, while the types are
    // registered once.
    RegisterRenderLoaders(world->assets());
    return world;
}

Rgba ScreenPixel(int x, int y) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    Platform::ReadScreen(w, h, pixels);
    // Four bytes a pixel, row after row: with w = 320, pixel (2, 1) starts at byte (320 + 2) * 4 =
    // 1288.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace Engine::Testing
