/*
 * Runs the frames in a blocking loop that never waits itself.
 */
#include "engine/platform/frame_loop.h"

namespace Engine::Platform {

void RunFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

bool FrameLoopPaces() { return false; }

}  // namespace Engine::Platform
