#pragma once
// The game's window: SDL2 with an OpenGL 4.3 core context, or an OpenGL ES 3.0
// one (always so in a browser, where it is WebGL 2), current on the thread that
// made it, resizable, with vsync. Each frame the program calls
// PollEvents (which fills the InputState for the frame), runs the World's
// frame, then Present (screenshots of chosen frames, buffer swap, waiting for
// Time::aimedFrameRate, keeping the screen awake for Time::keepScreenAwake).
//
// Headless runs set SDL_VIDEODRIVER=offscreen: the same GL driver renders
// without a display.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class InputState;
class Time;
}  // namespace Engine

namespace Engine::Platform {

struct WindowSettings {
    std::string title = "Quillfen";  ///< Window title.
    int width = 1280;                ///< Client area in pixels.
    int height = 720;
    bool resizable = true;           ///< The user may resize the window.
    bool vsync = true;               ///< Wait for the display when no target frame rate is set.
    bool pace = true;                ///< Present waits to honour Time::aimedFrameRate (off for runs with a fixed frame time).
    bool openGLES = false;           ///< Ask for OpenGL ES 3.0 instead of desktop GL 4.3 (a browser always gives ES).
};

/// A screenshot to take after a given frame has been drawn.
struct ScreenshotRequest {
    std::int64_t frame = 0;      ///< Time::framesBegun() of the frame (the first frame is 1).
    std::filesystem::path path;  ///< .png or .jpg / .jpeg file to write; folders are made as needed.
};

class InputBackend;

class Window {
public:
    /// Opens the window; throws std::runtime_error when SDL or the GL context fails.
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Starts the frame's input (InputState::BeginFrame, unless the caller already
    /// did) and feeds it the pending events. Returns false once the user has
    /// asked to close the window.
    bool PollEvents(InputState& input, bool startInputFrame = true);
    /// Shows the drawn frame; see the top of the file.
    void Present(const Time& time);

    void RequestScreenshot(ScreenshotRequest request);
    /// Whether a screenshot of that frame is still to be taken.
    bool WantsScreenshot(std::int64_t frame) const;
    /// Screenshots written so far.
    const std::vector<std::filesystem::path>& screenshotsTaken() const { return taken; }

    bool closeRequested() const { return closing; }
    /// The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string videoDriver() const;
    /// Whether what the window draws can be seen: false for drivers without a display.
    bool showsOnScreen() const;
    int width() const { return drawableWidth; }    ///< Drawable size in pixels.
    int height() const { return drawableHeight; }

private:
    void UpdateSize();
    void ApplyFrameSettings(const Time& time);

    WindowSettings options;
    void* window = nullptr;   ///< SDL_Window
    void* context = nullptr;  ///< SDL_GLContext
    std::unique_ptr<InputBackend> inputBackend;
    std::vector<ScreenshotRequest> requests;
    std::vector<std::filesystem::path> taken;
    int drawableWidth = 0, drawableHeight = 0;
    bool closing = false;
    bool pointerSeen = false; ///< The pointer's position at the first poll has been taken.
    int swapInterval = -2;    ///< Last interval set, -2 before the first frame.
    int screenSaver = -1;     ///< Last screen-saver state set, -1 before the first frame.
    double nextFrameTime = 0; ///< Seconds (SDL performance counter) the next frame may be shown at.
};

}  // namespace Engine::Platform
