#include "engine/platform/frame_loop.h"

#include <emscripten.h>

#include <utility>

namespace Engine::Platform {
namespace {

bool firstFrameDone = false;

void RunOne(void* state) {
    auto& frame = *static_cast<std::function<bool()>*>(state);
    const bool more = frame();
    // The page and its tests learn from the console when the game shows and when it has ended.
    if (!firstFrameDone) {
        firstFrameDone = true;
        EM_ASM({ console.log('page: first frame after ' + Math.round(performance.now()) + ' ms'); });
    }
    if (!more) {
        emscripten_cancel_main_loop();
        EM_ASM({ console.log('page: the run has ended'); });
    }
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame) {
    // Kept for as long as the page runs: the browser calls it after this returns.
    auto* kept = new std::function<bool()>(std::move(frame));
    // 0 frames per second: once per animation frame. The call does not return
    // (it unwinds to the browser, as an endless loop would never return), and
    // the callers' stack frames are gone: what the frames use lives on the heap
    // or in static storage.
    emscripten_set_main_loop_arg(RunOne, kept, 0, true);
}

bool FrameLoopPaces() { return true; }

}  // namespace Engine::Platform
