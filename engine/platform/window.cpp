/*
 * Owns the SDL window and its GL context and drives both ends of a frame. PollEvents passes SDL's
 * events through the InputBackend into the InputState, while Present saves due screenshots,
 * applies the frame settings, swaps and then waits. The drawable size links the two: UpdateSize
 * refreshes it at creation and on resize, for Screen and for input mapping alike.
 */
#include "engine/platform/window.h"

#include <algorithm>
#include <stdexcept>

#include <SDL2/SDL.h>

#include "engine/input/input_state.h"
#include "engine/platform/input_backend.h"
#include "engine/log/log.h"
#include "engine/platform/screen_capture.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"

namespace Engine::Platform {
namespace {

SDL_Window* AsWindow(void* p) { return static_cast<SDL_Window*>(p); }

// Only differences between two readings mean anything, as the counter's starting point is
// arbitrary.
double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

Window::Window(const WindowSettings& settings) : options(settings), inputBackend(std::make_unique<InputBackend>()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
#ifdef __EMSCRIPTEN__
    const bool es = true;  // WebGL 2
#else
    const bool es = settings.openGLES;
#endif
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, es ? 3 : 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(1, settings.width), std::max(1, settings.height), flags);
    // A constructor that throws gets no destructor call, so each failure path undoes the earlier
    // steps itself. SDL's message is copied first because the cleanup calls may replace it.
    if (!window) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the window: " + why);
    }
    context = SDL_GL_CreateContext(AsWindow(window));
    if (!context) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(AsWindow(window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("cannot make an ") + (es ? "OpenGL ES 3.0" : "OpenGL 4.3 core") +
                                 " context: " + why);
    }
    SDL_GL_MakeCurrent(AsWindow(window), context);
    Gpu::SetHasContext(true);
    UpdateSize();
    nextFrameTime = Seconds();
}

Window::~Window() {
    Gpu::SetHasContext(false);
    // ApplyFrameSettings may have turned the screen saver off; this gives it back to the desktop.
    SDL_EnableScreenSaver();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(AsWindow(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

bool Window::showsOnScreen() const {
    const std::string driver = videoDriver();
    return driver != "offscreen" && driver != "dummy";
}

void Window::UpdateSize() {
    // On a high-DPI display this can exceed the window size, for example 2560 pixels for a window
    // 1280 units wide.
    SDL_GL_GetDrawableSize(AsWindow(window), &drawableWidth, &drawableHeight);
    Screen::SetSize(drawableWidth, drawableHeight);
}

bool Window::PollEvents(InputState& input, bool startInputFrame) {
    if (startInputFrame) input.BeginFrame();
    inputBackend->BeginFrame();
    // The window size is asked for at each event, so events after a resize in the same batch are
    // mapped with the new size.
    auto handle = [&](const SDL_Event& e) {
        int w = 0, h = 0;
        SDL_GetWindowSize(AsWindow(window), &w, &h);
        inputBackend->Handle(e, input, w, h, drawableWidth, drawableHeight);
    };
    if (!pointerSeen) {
        // SDL reports the pointer only once it moves: the first frame asks where it already is.
        pointerSeen = true;
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        // Asked once only: if the pointer is outside the window now, its position arrives with its
        // first real motion event.
        if (SDL_GetMouseFocus() == AsWindow(window)) {
            SDL_GetMouseState(&motion.motion.x, &motion.motion.y);
            handle(motion);
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) closing = true;
        // Runs before the event is handled, so the drawable size passed along is already the new
        // one.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        handle(event);
    }
    inputBackend->EndFrame(input);
    // Nothing resets the flag, so every later call returns false too. The queue is still drained
    // and the fingers written on the closing frame.
    return !closing;
}

void Window::RequestScreenshot(ScreenshotRequest request) { requests.push_back(std::move(request)); }

bool Window::WantsScreenshot(std::int64_t frame) const {
    return std::any_of(requests.begin(), requests.end(), [frame](const ScreenshotRequest& r) { return r.frame == frame; });
}

// With vsync on, a target of 60 gives interval 0 and a target of 0 gives interval 1. SDL is called
// only on a change; the initial -2 and -1 match no computed value, so the first frame sets both.
void Window::ApplyFrameSettings(const Time& time) {
    // A target frame rate is met by waiting here; otherwise the display paces us.
    int interval = time.aimedFrameRate > 0 || !options.vsync ? 0 : 1;
    if (interval != swapInterval) {
        SDL_GL_SetSwapInterval(interval);  // unsupported by the offscreen driver; harmless
        swapInterval = interval;
    }
    int saver = time.keepScreenAwake ? 0 : 1;
    if (saver != screenSaver) {
        if (saver) SDL_EnableScreenSaver();
        else SDL_DisableScreenSaver();
        screenSaver = saver;
    }
}

void Window::Present(const Time& time) {
    // This has to precede the swap, since the back buffer's contents are undefined after it. Each
    // request due this frame is erased whether or not its write succeeded, so a failed one is not
    // retried.
    for (auto it = requests.begin(); it != requests.end();) {
        if (it->frame == time.framesBegun()) {
            // A screenshot that cannot be written is reported and left out of the list; the run goes on.
            if (Status written = WriteScreenshot(it->path); written) taken.push_back(it->path);
            else Log::Error(written.error());
            it = requests.erase(it);
        } else {
            ++it;
        }
    }
    ApplyFrameSettings(time);
    SDL_GL_SwapWindow(AsWindow(window));
    if (options.pace && time.aimedFrameRate > 0) {
        const double period = 1.0 / time.aimedFrameRate;
        // The deadline moves on by a fixed period instead of restarting from the current time, so
        // a slightly late frame is followed by a shorter wait and the average rate holds.
        nextFrameTime += period;
        double now = Seconds();
        // At 50 frames a second the period is 0.02: with a deadline of 10.00 and the clock at
        // 10.03 the deadline becomes 10.03, but at 10.015 it stays and the next one is 10.02.
        if (nextFrameTime < now - period) nextFrameTime = now;  // fell behind: do not rush to catch up
        while ((now = Seconds()) < nextFrameTime) {
            double left = nextFrameTime - now;
            // SDL_Delay may oversleep, so it stops about a millisecond short: 10 ms left sleeps
            // for 9. The last 2 ms are spent polling the clock.
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        }
    }
}

}  // namespace Engine::Platform
