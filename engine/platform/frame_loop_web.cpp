#include "engine/platform/frame_loop.h"

#include <emscripten.h>

#include <memory>
#include <utility>

namespace Engine::Platform {
namespace {

void RunOne(void* state) {
    auto& frame = *static_cast<std::function<bool()>*>(state);
    if (!frame()) emscripten_cancel_main_loop();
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
