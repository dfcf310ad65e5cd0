#pragma once
// Plays a timeline on the objects of its scene. Each track drives the object
// of `Bindings` whose name is the track's target; signals invoke the response
// of `Signals` of their name. Every frame while playing: the playhead moves by
// the frame's game time, transform, camera and activation tracks are set to
// the new time, and every clip, sound and signal moment in the stretch the
// frame covered fires once, in time order, however long the frame. A response
// that stops or seeks the timeline ends the stretch; one that pauses it lets
// the stretch finish. Poses are applied in OnFrame, so components reading them
// in OnLateFrame (the camera) see this frame's pose.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/timeline/playhead.h"
#include "engine/timeline/timeline.h"
#include "engine/timeline/timeline_signal.h"

namespace Engine {

class TimelinePlayer : public Component {
public:
    static void Describe(TypeBuilder<TimelinePlayer>& t);

    Ref<Engine::Timeline> Timeline;              ///< What is played; empty plays nothing.
    std::vector<Ref<GameObject>> Bindings;  ///< The objects tracks may drive, found by name.
    std::vector<TimelineSignal> Signals;  ///< Answers to the timeline's signals, by name.
    bool PlayOnBegin = false;             ///< Starts playing when the component begins.

    /// Starts from the current time when stopped, resumes when paused.
    void Play();
    void Pause();
    /// Resumes a paused timeline; a stopped or never-played one stays stopped.
    void Resume();
    /// Stops and goes back to the start; objects keep the pose they had.
    void Stop();
    /// Jumps to `seconds` (clamped to the timeline), sets the tracks to it, fires nothing passed.
    void Seek(float seconds);

    PlayState state() const { return playhead.state(); }
    bool IsPlaying() const { return playhead.state() == PlayState::Playing; }
    bool IsPaused() const { return playhead.state() == PlayState::Paused; }
    /// Seconds from the timeline's start.
    float time() const { return playhead.time(); }
    /// The timeline's length in seconds, 0 without one.
    float duration() const;

    void OnBegin() override;
    void OnFrame() override;

private:
    bool Prepare();
    void ApplyTracks(float seconds);
    void FireEvents(const PlayedSpan& span);
    void FireEvent(const TimelineTrack& track, const TimelineEvent& event, GameObject* target);
    GameObject* BoundObject(const std::string& name) const;

    Playhead playhead;
    const Engine::Timeline* prepared = nullptr;  ///< The timeline `bound` was made for.
    std::vector<Ref<GameObject>> bound;        ///< Per track: its object, empty when unbound.
};

}  // namespace Engine
