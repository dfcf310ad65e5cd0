/*
 * Works out how long to wait between frames of an endless headless run.
 */
#include "app/frame_pacer.h"

#include "app/app_options.h"

namespace Engine {

bool PacesFrames(const AppOptions& options) { return options.headless && options.frames < 0 && options.replay.empty(); }

double FramePacer::WaitAfterFrame(double now, int aimedFrameRate) {
    const double period = 1.0 / (aimedFrameRate > 0 ? aimedFrameRate : kDefaultFrameRate);
    nextFrame = nextFrame < 0 ? now + period : nextFrame + period;
    // At rate 10, with nextFrame 1.1 and now 1.3, 1.1 < 1.2 restarts it at 1.3, wait 0.
    if (nextFrame < now - period) nextFrame = now;
    return nextFrame > now ? nextFrame - now : 0;
}

}  // namespace Engine
