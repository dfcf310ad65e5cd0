/*
 * Enters the timeline module's asset, record and component types in the reflection registry under
 * qualified names, with AnimatorClip ahead of the ClipAnimator whose Clips field holds it.
 */
#include "engine/timeline/register_types.h"

#include "engine/reflect/describe.h"
#include "engine/timeline/clip_animator.h"
#include "engine/timeline/timeline.h"
#include "engine/timeline/timeline_player.h"
#include "engine/timeline/timeline_signal.h"

namespace Engine {

void RegisterTimelineTypes(TypeRegistry& r) {
    Register<Timeline>(r, "Engine.Timeline");
    Register<TimelineSignal>(r, "Engine.TimelineSignal");
    Register<TimelinePlayer>(r, "Engine.TimelinePlayer");
    Register<AnimatorClip>(r, "Engine.AnimatorClip");
    Register<ClipAnimator>(r, "Engine.ClipAnimator");
}

}  // namespace Engine
