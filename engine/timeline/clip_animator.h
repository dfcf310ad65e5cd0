#pragma once
// Plays authored clips on a character or prop: each clip is a timeline whose
// Transform tracks move this object (a track whose target is the object's own
// name) or its descendants (found by name). A named trigger starts its clip
// from the beginning; `Speed` scales its time (0 holds the pose, as a pause
// does). A clip ends holding its last pose unless it loops. Other kinds of
// track in a clip are ignored: clips pose, timelines direct.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/timeline/timeline.h"

namespace Engine {

template <class T> class TypeBuilder;

/// One clip and the trigger that starts it.
struct AnimatorClip {
    static void Describe(TypeBuilder<AnimatorClip>& t);

    std::string Trigger;         ///< The trigger's name; unique among the animator's clips.
    Ref<Engine::Timeline> Clip;  ///< The poses over time.
    bool Loop = false;           ///< Starts over at its end instead of holding the last pose.
};

class ClipAnimator : public Component {
public:
    static void Describe(TypeBuilder<ClipAnimator>& t);

    std::vector<AnimatorClip> Clips;  ///< The clips triggers may start.
    float Speed = 1;                  ///< Playback speed, clip seconds per game second, >= 0.

    /// Starts the clip of `trigger` from its start; an unknown trigger is reported and changes nothing.
    void SetTrigger(const std::string& trigger);
    void SetSpeed(float speed) { Speed = speed; }

    /// The trigger of the clip shown, empty before any.
    const std::string& current() const { return currentTrigger; }
    /// Seconds into the clip shown.
    float clipTime() const { return seconds; }

    void OnSetup() override { ReserveTargets(); }
    void OnBegin() override { ReserveTargets(); }
    void OnFrame() override;

private:
    /// Room for the largest clip's tracks, so that a trigger in play allocates nothing.
    void ReserveTargets();
    void Pose();

    const AnimatorClip* clip = nullptr;
    std::string currentTrigger;
    float seconds = 0;
    std::int64_t startedInFrame = -1;  ///< The frame of the last trigger: the clip moves from the next.
    std::vector<Transform*> targets;  ///< Per track of the clip: what it moves, null when nothing.
};

}  // namespace Engine
