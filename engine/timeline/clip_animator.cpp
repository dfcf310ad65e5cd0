/*
 * Poses transforms from authored clips. A trigger picks the clip, resolves its Transform tracks to
 * live transforms and shows the first pose; later frames advance the clip time and sample the keys
 * again. `targets` runs parallel to the clip's tracks, so the work per frame looks up no names.
 */
#include "engine/timeline/clip_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/timeline/track_sampling.h"

namespace Engine {

void AnimatorClip::Describe(TypeBuilder<AnimatorClip>& t) {
    t.Field("Trigger", &AnimatorClip::Trigger);
    t.Field("Clip", &AnimatorClip::Clip);
    t.Field("Loop", &AnimatorClip::Loop);
}

void ClipAnimator::Describe(TypeBuilder<ClipAnimator>& t) {
    t.Base<Component>();
    t.Field("Clips", &ClipAnimator::Clips);
    t.Field("Speed", &ClipAnimator::Speed);
    t.Method("SetTrigger", &ClipAnimator::SetTrigger);
    t.Method("SetSpeed", &ClipAnimator::SetSpeed);
}

void ClipAnimator::SetTrigger(const std::string& trigger) {
    for (const AnimatorClip& c : Clips) {
        if (c.Trigger != trigger || !c.Clip) continue;
        clip = &c;
        currentTrigger = trigger;
        seconds = 0;
        startedInFrame = world().time().framesBegun();
        targets.clear();
        Transform& self = placement();
        for (const TimelineTrack& track : c.Clip->tracks) {
            const bool poses = track.kind == TrackKind::Transform;
            // Tracks that do not pose still get a null entry, or the indices Pose shares between
            // tracks and targets would shift.
            targets.push_back(!poses ? nullptr : track.target == entity()->Name() ? &self : self.Find(track.target));
        }
        Pose();
        return;
    }
    Log::Warning("clip animator: no clip for the trigger '" + trigger + "'", this);
}

void ClipAnimator::ReserveTargets() {
    std::size_t most = 0;
    for (const AnimatorClip& c : Clips)
        if (c.Clip) most = std::max(most, c.Clip->tracks.size());
    // SetTrigger's clear() keeps this capacity for the refill.
    targets.reserve(most);
}

void ClipAnimator::OnFrame() {
    // A clip triggered earlier in this frame starts from its first pose, whichever ran first.
    if (!clip || !clip->Clip || startedInFrame == world().time().framesBegun()) return;
    const float length = clip->Clip->duration;
    seconds += world().time().frameSeconds() * std::max(Speed, 0.0f);
    // For a clip of 2 s, a time of 2.5 s wraps to 0.5 when looping, keeping the overshoot, and
    // holds at 2 otherwise.
    seconds = clip->Loop ? std::fmod(seconds, length) : std::min(seconds, length);
    Pose();
}

void ClipAnimator::Pose() {
    const std::vector<TimelineTrack>& tracks = clip->Clip->tracks;
    for (std::size_t i = 0; i < tracks.size() && i < targets.size(); ++i) {
        if (!targets[i]) continue;
        const TransformKey pose = SampleKeys(tracks[i].keys, seconds);
        targets[i]->localPosition = pose.position;
        targets[i]->localRotation = pose.rotation;
    }
}

}  // namespace Engine
