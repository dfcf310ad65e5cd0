/*
 * Builds a headless world with the platform modules attached and gives a benchmark the two edges
 * of a frame. The constructor settles the options and the data directory first, because the world
 * and the modules are built from them. A benchmark does its own work between BeginFrame and
 * EndFrame.
 */
#include "bench/support/program_world.h"

#include <stdexcept>

#include "app/attached_modules.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/storage/settings_store.h"
#include "tests/support/game_types.h"

namespace QuillfenBench {

ProgramWorld::ProgramWorld(const std::string& name) : data(std::filesystem::temp_directory_path() / name) {
    // Clears what an earlier run of the same name may have left, so each run starts from an empty
    // directory.
    std::filesystem::remove_all(data);
    options.content = (std::filesystem::path(QF_SOURCE_DIR) / "content").string();
    options.headless = true;
    options.drawEveryFrame = true;
    options.dt = kFrameSeconds;
    options.dataDir = data.string();
    Engine::SettingsStore::UseDataDirectory(data);
    game = std::make_unique<Engine::World>(QuillfenTest::GameTypes(), options.content);
    Engine::AddPlatformModules(services);
    modules = std::make_unique<Engine::AttachedModules>(*game, services, options);
}

ProgramWorld::~ProgramWorld() {
    // The modules were attached to *game, so they go before it; the directory is deleted last,
    // once the settings store no longer points at it.
    modules.reset();
    game.reset();
    Engine::SettingsStore::UseDataDirectory({});
    std::filesystem::remove_all(data);
}

Engine::RenderSystem& ProgramWorld::renderSystem() {
    auto* system = game->GetSystem<Engine::RenderSystem>();
    if (!system) throw std::logic_error("the program's modules made no renderer");
    return *system;
}

void ProgramWorld::BeginFrame() {
    game->input().BeginFrame();
    modules->PollInput(game->input());
}

void ProgramWorld::EndFrame() {
    modules->EndFrame();
    // Without this wait, GPU work queued by one frame could run on into the next and blur its
    // timing.
    Engine::Renderer::WaitForGpu();
}

}  // namespace QuillfenBench
