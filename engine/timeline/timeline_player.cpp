/*
 * Moves a playhead over a timeline and carries its tracks over to scene objects. Play and Seek
 * first go through Prepare, which makes a fresh playhead and looks up the objects when the
 * Timeline reference has changed. Each frame then advances the playhead, sets poses and activation
 * at the new time, and only afterwards fires the events of the stretch, so a response finds the
 * objects already posed. The bound objects run parallel to the prepared timeline's tracks and
 * share their indices.
 */
#include "engine/timeline/timeline_player.h"

#include <algorithm>
#include <string>

#include "engine/audio/sound_engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/timeline/clip_animator.h"
#include "engine/timeline/track_sampling.h"

namespace Engine {

void TimelineSignal::Describe(TypeBuilder<TimelineSignal>& t) {
    t.Field("Name", &TimelineSignal::Name);
    t.Field("Response", &TimelineSignal::Response);
}

void TimelinePlayer::Describe(TypeBuilder<TimelinePlayer>& t) {
    t.Base<Component>();
    t.Field("Timeline", &TimelinePlayer::Timeline);
    t.Field("Bindings", &TimelinePlayer::Bindings);
    t.Field("Signals", &TimelinePlayer::Signals);
    t.Field("PlayOnBegin", &TimelinePlayer::PlayOnBegin);
    t.Method("Play", &TimelinePlayer::Play);
    t.Method("Pause", &TimelinePlayer::Pause);
    t.Method("Resume", &TimelinePlayer::Resume);
    t.Method("Stop", &TimelinePlayer::Stop);
    t.Method("Seek", &TimelinePlayer::Seek);
}

// Asks the current reference, not the prepared timeline, so it is right even before the first
// Play.
float TimelinePlayer::duration() const { return Timeline ? Timeline->duration : 0; }

void TimelinePlayer::OnBegin() {
    if (PlayOnBegin) Play();
}

void TimelinePlayer::Play() {
    if (!Prepare()) return;
    // Read before Play changes it. Only a start from Stopped poses the objects at once; after a
    // pause they wait for the next frame.
    const bool starting = playhead.state() == PlayState::Stopped;
    playhead.Play();
    if (starting) ApplyTracks(playhead.time());
}

void TimelinePlayer::Pause() { playhead.Pause(); }

void TimelinePlayer::Resume() { playhead.Resume(); }

void TimelinePlayer::Stop() { playhead.Stop(); }

void TimelinePlayer::Seek(float seconds) {
    if (!Prepare()) return;
    playhead.Seek(seconds);
    // Uses the playhead's own time rather than the argument, so the tracks match where the
    // playhead really landed.
    ApplyTracks(playhead.time());
}

void TimelinePlayer::OnFrame() {
    // After Timeline is switched to another asset nothing moves until Play or Seek prepares it.
    // The comparison also keeps the plain pointer `prepared` from being followed once the
    // reference holds something else.
    if (playhead.state() != PlayState::Playing || !Timeline || Timeline.Get() != prepared) return;
    const PlayedSpan span = playhead.Advance(world().time().frameSeconds());
    ApplyTracks(span.to);
    FireEvents(span);
    // Comes after FireEvents, so the moments of the last stretch are handled before the playhead
    // is reset.
    if (playhead.atEnd()) playhead.Stop();
}

// Binds each track to its object once per timeline; a playhead made for another timeline restarts.
bool TimelinePlayer::Prepare() {
    if (!Timeline) return false;
    // Bindings are looked up only when the timeline changes, so editing them alone does not alter
    // what is bound.
    if (Timeline.Get() == prepared) return true;
    prepared = Timeline.Get();
    playhead = Playhead(prepared->duration);
    bound.clear();
    for (const TimelineTrack& track : prepared->tracks) {
        GameObject* object = track.kind == TrackKind::Signal ? nullptr : BoundObject(track.target);
        if (!object && track.kind != TrackKind::Signal)
            Log::Warning("timeline " + prepared->Name() + ": track '" + track.name + "' drives '" + track.target +
                             "', which is not among the player's Bindings; the track is skipped",
                         this);
        // Pushed even when null, because `bound` must keep one entry per track for the shared
        // index to hold.
        bound.push_back(Ref<GameObject>(object));
    }
    return true;
}

GameObject* TimelinePlayer::BoundObject(const std::string& name) const {
    // The first match wins when two bound objects have the same name; empty references are passed
    // over.
    for (const Ref<GameObject>& b : Bindings)
        if (b && b->Name() == name) return b.Get();
    return nullptr;
}

void TimelinePlayer::ApplyTracks(float seconds) {
    for (std::size_t i = 0; i < prepared->tracks.size(); ++i) {
        const TimelineTrack& track = prepared->tracks[i];
        GameObject* object = bound[i].Get();
        if (!object) continue;
        if (track.kind == TrackKind::Transform || track.kind == TrackKind::Camera) {
            const TransformKey pose = SampleKeys(track.keys, seconds);
            object->placement().localPosition = pose.position;
            object->placement().localRotation = pose.rotation;
            // The object is moved even if it has no Camera; only the field of view needs the
            // component.
            if (track.kind == TrackKind::Camera)
                if (Camera* camera = object->FindComponent<Camera>()) camera->FieldOfView = pose.fieldOfView;
        } else if (track.kind == TrackKind::Activation) {
            // Set on every call, so the object is inactive outside its spans: with one span from 1
            // to 3 it is off at 0.5, on at 1 and off again at 3.
            object->SetActive(InsideSpans(track.spans, seconds));
        }
    }
}

void TimelinePlayer::FireEvents(const PlayedSpan& span) {
    const std::vector<ScheduledEvent>& schedule = prepared->schedule;
    // Skips to the first event at or after span.from, which relies on the schedule being sorted by
    // time. Contains then decides about events exactly on an edge of the stretch.
    auto next = std::lower_bound(schedule.begin(), schedule.end(), span.from,
                                 [](const ScheduledEvent& e, float s) { return e.time < s; });
    const std::uint32_t jumps = playhead.jumps();
    const Engine::Timeline* playing = prepared;
    for (; next != schedule.end() && next->time <= span.to; ++next) {
        if (!span.Contains(next->time)) continue;
        const TimelineTrack& track = playing->tracks[next->track];
        FireEvent(track, track.events[next->event], bound[next->track].Get());
        // A response may have stopped, moved or replaced what is playing, and the rest of this
        // stretch then no longer applies. The jump count alone is not enough: Prepare installs a
        // new playhead with its own count, which could happen to be equal.
        if (playhead.jumps() != jumps || prepared != playing) return;
    }
}

void TimelinePlayer::FireEvent(const TimelineTrack& track, const TimelineEvent& event, GameObject* target) {
    switch (track.kind) {
    case TrackKind::Signal:
        // Every entry with this name is invoked, in list order.
        for (const TimelineSignal& s : Signals)
            if (s.Name == event.name) s.Response.Invoke();
        break;
    case TrackKind::Clip:
        if (ClipAnimator* animator = target ? target->FindComponent<ClipAnimator>() : nullptr) {
            animator->Speed = event.speed;
            animator->SetTrigger(event.name);
        }
        break;
    case TrackKind::Audio:
        if (auto* sound = target ? world().GetSystem<Audio::SoundEngine>() : nullptr) sound->PostEvent(event.name, target);
        break;
    default: break;
    }
}

}  // namespace Engine
