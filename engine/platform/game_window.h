#pragma once
// The window and the scene renderer as one piece of the program's run: opens
// the window (SDL's offscreen driver when headless), registers the render
// system and the picture loaders with the World, feeds input each frame and
// presents each frame, taking the requested screenshots. Headless runs draw
// only the frames they take pictures of: nobody sees the others.
//
//   Attach(world)      before the first scene loads
//   PollInput(input)   before each frame, after InputState::BeginFrame
//   EndFrame(world)    after each frame
//   Detach(world)      before the world goes away
// Systems attached after this one (the UI) draw over the scene.
#include <memory>
#include <vector>

#include "engine/platform/window.h"

namespace Engine {
class World;
class InputState;
class RenderSystem;
}  // namespace Engine

namespace Engine::Platform {

struct GameWindowOptions {
    bool headless = false;        ///< Render without a display (offscreen driver).
    bool fixedFrameTime = false;  ///< The run steps a fixed time per frame: present without waiting.
    std::vector<ScreenshotRequest> screenshots;  ///< Frames to save.
    bool drawEveryFrame = false;  ///< Headless too, draw every frame, not only those saved (frame benchmarks).
    int width = 1280;             ///< Drawable width in pixels, headless too.
    int height = 720;             ///< Drawable height in pixels.
};

class GameWindow {
public:
    /// Opens the window and makes the renderer; throws std::runtime_error when that
    /// fails, and "no display; use --headless" when a windowed run finds no display.
    explicit GameWindow(const GameWindowOptions& options);
    ~GameWindow();

    void Attach(World& world);
    bool PollInput(InputState& input);
    void EndFrame(World& world);
    void Detach(World& world);

    Window& window() { return *win; }
    RenderSystem& renderSystem() { return *renderer; }

private:
    /// Decides whether frame `frame` is drawn.
    void PlanFrame(std::int64_t frame);
    bool headless = false;
    bool drawEveryFrame = false;
    std::unique_ptr<Window> win;
    std::unique_ptr<RenderSystem> renderer;
};

}  // namespace Engine::Platform
