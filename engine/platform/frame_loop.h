#pragma once
// Runs the program's frames. On the desktop a plain loop; in a browser each
// frame is one animation-frame callback, so the page stays responsive and the
// browser paces the frames. There the call never returns and the callers'
// stack frames are dropped: `frame` must hold (or reach through static
// storage) everything the frames use.
#include <functional>

namespace Engine::Platform {

/// Calls `frame` until it returns false; returns after that (on the desktop).
void RunFrameLoop(std::function<bool()> frame);

/// Whether the frame loop itself waits between frames (the browser's display
/// pacing), so the program must not wait on its own.
bool FrameLoopPaces();

}  // namespace Engine::Platform
