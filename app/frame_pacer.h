#pragma once
// Paces a run that nobody sees and that has no end of its own (headless
// without --frames): frames follow the target frame rate instead of spinning a
// whole core. Pure arithmetic over seconds the caller measures, so the rule is
// tested without a clock.
#include <cstdint>

namespace Engine {

struct AppOptions;

/// Whether a run with these flags paces its frames here: headless runs without
/// --frames or --replay (a window paces itself; the others end on their own).
bool PacesFrames(const AppOptions& options);

class FramePacer {
public:
    /// The rate when Time::aimedFrameRate leaves it to the display, which a headless run lacks.
    static constexpr int kDefaultFrameRate = 60;

    /// Seconds to wait after a frame that ended at `now` (seconds on any steady
    /// clock) for frames to follow `aimedFrameRate` per second (-1 or 0: the
    /// default rate). A run that fell behind by more than a frame starts afresh
    /// rather than rushing to catch up.
    double WaitAfterFrame(double now, int aimedFrameRate);

private:
    double nextFrame = -1;  ///< When the next frame may start; negative before the first frame.
};

}  // namespace Engine
