#pragma once
// The program's world for frame benchmarks, built through the program's own
// module list (Engine::AddPlatformModules, attached by Engine::AttachedModules
// as a run attaches them): physics and navigation, localization, the window
// and renderer, remote settings, the user interface, the game's content
// loaders and sound. It runs headless with a fixed frame time, drawing every
// frame in a real window on SDL's offscreen driver (unless SDL_VIDEODRIVER
// names another), over the source tree's content and a data directory of its
// own that is removed afterwards.
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/app_services.h"

namespace Engine {
class AttachedModules;
class RenderSystem;
class TypeRegistry;
class World;
}  // namespace Engine

namespace QuillfenBench {

class ProgramWorld {
public:
    /// `name` names the data directory (under the system's temporary folder).
    explicit ProgramWorld(const std::string& name);
    ~ProgramWorld();
    ProgramWorld(const ProgramWorld&) = delete;
    ProgramWorld& operator=(const ProgramWorld&) = delete;

    Engine::World& world() { return *game; }
    /// The window module's scene renderer.
    Engine::RenderSystem& renderSystem();
    /// Starts the frame's input as the program does (InputState::BeginFrame, then the modules').
    void BeginFrame();
    /// Ends the frame as the program does (presents, mixes the sound offline), then waits for the GPU.
    void EndFrame();

    static constexpr float kFrameSeconds = 1.0f / 60;  ///< The fixed frame time (AppOptions::dt).

private:
    std::filesystem::path data;
    Engine::AppOptions options;
    Engine::AppServices services;
    std::unique_ptr<Engine::World> game;
    std::unique_ptr<Engine::AttachedModules> modules;
};

}  // namespace QuillfenBench
