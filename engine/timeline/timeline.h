#pragma once
// A timeline: tracks of authored moments over a fixed duration, read from a
// ".timeline" text file (timeline_file.h). Tracks name the scene object they
// drive by its name; the player (timeline_player.h) binds those names to
// objects of its scene, so one timeline file serves any scene that has them.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/asset/asset.h"
#include "engine/math/math.h"

namespace Engine {

/// What a track drives.
enum class TrackKind {
    Transform,   ///< The target's local position and rotation, interpolated between keys.
    Camera,      ///< As Transform, plus the target camera's field of view.
    Clip,        ///< Named triggers (and playback speeds) sent to the target's ClipAnimator.
    Activation,  ///< The target is active inside the spans, inactive outside them.
    Audio,       ///< Sound events posted on the target.
    Signal,      ///< Named signals answered by the player's wired responses; no target.
};

/// One pose of a Transform or Camera track.
struct TransformKey {
    float time = 0;                          ///< Seconds from the timeline's start, 0..duration.
    Vector3 position{0, 0, 0};               ///< Local position, metres.
    Quaternion rotation = IdentityRotation();  ///< Local rotation (authored as Euler degrees).
    float fieldOfView = 60;                  ///< Camera tracks: vertical degrees, 1..179.
};

/// A moment of a Clip, Audio or Signal track.
struct TimelineEvent {
    float time = 0;    ///< Seconds from the timeline's start, 0..duration.
    std::string name;  ///< The trigger, sound event or signal name; never empty.
    float speed = 1;   ///< Clip tracks: the animator's playback speed from this moment, >= 0.
};

/// A stretch of an Activation track during which the target is active.
struct ActiveSpan {
    float from = 0;  ///< Seconds, inclusive.
    float to = 0;    ///< Seconds, exclusive; > from.
};

struct TimelineTrack {
    std::string name;                  ///< Unique in its timeline; names the track in messages.
    TrackKind kind = TrackKind::Signal;
    std::string target;                ///< Name of the driven scene object; empty for Signal tracks.
    std::vector<TransformKey> keys;    ///< Transform and Camera tracks: in increasing time order, at least one.
    std::vector<TimelineEvent> events; ///< Clip, Audio and Signal tracks: in time order (ties allowed).
    std::vector<ActiveSpan> spans;     ///< Activation tracks: in order, not overlapping.
};

/// One event of the whole timeline, for firing moments across tracks in time order.
struct ScheduledEvent {
    float time = 0;          ///< Seconds.
    std::size_t track = 0;   ///< Index into Timeline::tracks.
    std::size_t event = 0;   ///< Index into that track's events.
};

class Timeline final : public Asset {
public:
    static void Describe(TypeBuilder<Timeline>& t);

    float duration = 0;                  ///< Seconds, > 0.
    std::vector<TimelineTrack> tracks;   ///< In file order.
    std::vector<ScheduledEvent> schedule;  ///< Every event, by time (file order among equal times); see BuildSchedule.

    /// Fills `schedule` from the tracks; called by the reader once they are checked.
    void BuildSchedule();
};

}  // namespace Engine
