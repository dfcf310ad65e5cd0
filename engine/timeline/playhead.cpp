/*
 * Moves a playback position and returns the stretch each step covers. Neighbouring stretches share
 * an edge that is met once, because only the first after construction, Stop or Seek includes its
 * start.
 */
#include "engine/timeline/playhead.h"

#include <algorithm>

namespace Engine {

void Playhead::Play() {
    if (playState == PlayState::Playing) return;
    if (playState == PlayState::Stopped) ++jumpCount;
    playState = PlayState::Playing;
}

void Playhead::Pause() {
    if (playState == PlayState::Playing) playState = PlayState::Paused;
}

void Playhead::Resume() {
    if (playState == PlayState::Paused) playState = PlayState::Playing;
}

void Playhead::Stop() {
    playState = PlayState::Stopped;
    seconds = 0;
    fromIncluded = true;
    ++jumpCount;
}

void Playhead::Seek(float to) {
    seconds = std::clamp(to, 0.0f, duration);
    fromIncluded = true;
    ++jumpCount;
}

PlayedSpan Playhead::Advance(float step) {
    if (playState != PlayState::Playing) return {seconds, seconds, false};
    // With duration 2, position 1.9 and step 0.5, the span runs from 1.9 to 2.
    PlayedSpan span{seconds, std::min(duration, seconds + std::max(step, 0.0f)), fromIncluded};
    seconds = span.to;
    fromIncluded = false;
    return span;
}

}  // namespace Engine
