#pragma once
// Where a timeline is and whether it moves: play, pause, resume, stop, seek,
// and the stretch of time each frame covers, so that every moment in it is
// met exactly once, however long the frame.
//
// Play starts a stopped playhead from its time (0 after Stop or the end, or
// where Seek put it) and resumes a paused one. Resume only resumes: a playhead
// that was never played or was stopped stays stopped. The stretch of a frame
// ends at the duration; the owner then meets the last moments and calls Stop
// (atEnd). Seek jumps: the moments it passes are not met, the one
// it lands on is.
#include <cstdint>

namespace Engine {

enum class PlayState { Stopped, Playing, Paused };

/// Time covered by one Advance: moments m with from < m <= to are met, and m == from too when
/// `includesFrom` (the first stretch after a start or a seek).
struct PlayedSpan {
    float from = 0;            ///< Seconds.
    float to = 0;              ///< Seconds, >= from.
    bool includesFrom = false;  ///< Whether the moment at `from` is met.

    bool Contains(float moment) const { return (moment > from || (includesFrom && moment == from)) && moment <= to; }
};

class Playhead {
public:
    explicit Playhead(float durationSeconds = 0) : duration(durationSeconds) {}

    void Play();
    void Pause();
    void Resume();
    void Stop();
    /// Moves to `seconds` (clamped to 0..duration) in any state, without starting.
    void Seek(float seconds);

    /// Moves a playing playhead on by `seconds` (>= 0) and returns the stretch covered; a paused
    /// or stopped one covers nothing. No stretch goes past the duration.
    PlayedSpan Advance(float seconds);

    PlayState state() const { return playState; }
    float time() const { return seconds; }
    float length() const { return duration; }
    /// Playing and at the duration: nothing more to cover.
    bool atEnd() const { return playState == PlayState::Playing && seconds >= duration; }
    /// Changes on every Play from stopped, Stop and Seek: a stretch being walked is abandoned
    /// when it changes (a signal that stopped or moved the timeline).
    std::uint32_t jumps() const { return jumpCount; }

private:
    float duration = 0;
    float seconds = 0;
    PlayState playState = PlayState::Stopped;
    bool fromIncluded = true;  ///< The moment at `seconds` has not been met yet.
    std::uint32_t jumpCount = 0;
};

}  // namespace Engine
