/*
 * Ties a window and a scene renderer to a World. The constructor settles the video driver before
 * it opens the window, since SDL reads that choice when its video starts. Attach and EndFrame each
 * plan one frame ahead, so the renderer knows whether to draw before that frame begins.
 */
#include "engine/platform/game_window.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/platform/display.h"
#include "engine/render/register_types.h"
#include "engine/render/render_system.h"

namespace Engine::Platform {

namespace {
[[noreturn]] void NoDisplay() { throw std::runtime_error("no display; use --headless"); }
}  // namespace

GameWindow::GameWindow(const GameWindowOptions& options)
    : headless(options.headless), drawEveryFrame(options.drawEveryFrame) {
    // The 0 keeps a driver already named in the environment.
    if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    else if (!DisplayMayExist()) NoDisplay();
    WindowSettings settings;
    settings.pace = !options.fixedFrameTime;
    settings.width = options.width;
    settings.height = options.height;
    win = std::make_unique<Window>(settings);
    // Without a display SDL falls back to a driver that draws where nobody sees it.
    if (!options.headless && !win->showsOnScreen()) NoDisplay();
    for (const ScreenshotRequest& r : options.screenshots) win->RequestScreenshot(r);
    renderer = std::make_unique<RenderSystem>();
}

GameWindow::~GameWindow() {
    renderer.reset();  // GL objects first, while the context lives
    win.reset();
}

void GameWindow::Attach(World& world) {
    RegisterRenderLoaders(world.assets());
    world.AddSystem(*renderer);
    // The plan is for the frame to come: with 7 frames begun, a headless run checks frame 8
    // against the screenshot requests.
    PlanFrame(world.time().framesBegun() + 1);
}

void GameWindow::PlanFrame(std::int64_t frame) {
    renderer->drawEnabled = !headless || drawEveryFrame || win->WantsScreenshot(frame);
}

bool GameWindow::PollInput(InputState& input) { return win->PollEvents(input, false); }

void GameWindow::EndFrame(World& world) {
    win->Present(world.time());
    PlanFrame(world.time().framesBegun() + 1);
}

void GameWindow::Detach(World& world) { world.RemoveSystem(*renderer); }

}  // namespace Engine::Platform
