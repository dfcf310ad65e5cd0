#pragma once
// A World on the offscreen GL driver with the renderer, a camera over the
// default sky and a boot component, for tests of the tools in real frames.
#include <filesystem>
#include <string_view>

#include "devtools/host/boot_sequence.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/reflect/type_info.h"
#include "engine/render/render_system.h"

class DevtoolsWorld {
public:
    /// A window of `width` by `height` pixels; `render` adds the renderer and a camera.
    explicit DevtoolsWorld(int width = 1280, int height = 720, bool render = true);
    ~DevtoolsWorld();

    /// Adds a scene object with a BootSequence.
    BootSequence& Boot(std::string_view name = "Boot");
    /// One frame of 1/60 s; `keys` go down in it and `text` is typed.
    void Frame(std::initializer_list<Engine::Key> keys = {}, std::string_view text = {});
    /// Types `line` and presses Return, one frame per character.
    void Enter(std::string_view line);

    Engine::Platform::Window window;
    Engine::TypeRegistry registry;
    Engine::World world;
    Engine::RenderSystem renderSystem;
    bool rendering;  ///< The renderer takes part in the frame.
};
