/*
 * Polls an animator each frame and raises an event while its shown frame is flagged. OnBegin
 * resolves Animator to the FootstepSource interface once; OnFrame uses that cached pointer.
 */
#include "audio/reactive/footstep_from_animation.h"

#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void FootstepFromAnimation::Describe(Engine::TypeBuilder<FootstepFromAnimation>& t) {
    t.Base<Engine::Component>();
    t.Field("FootStepEvent", &FootstepFromAnimation::FootStepEvent);
    t.Field("Animator", &FootstepFromAnimation::Animator);
}

// The range test must come first, as IsFootstep takes only records below FrameCount; with no clip
// the count is 0 and nothing passes.
bool FootstepFromAnimation::ShownFrameIsFootstep(const FootstepSource& source) {
    const std::uint32_t f = source.ShownFrame();
    return f < source.FrameCount() && source.IsFootstep(f);
}

void FootstepFromAnimation::OnBegin() {
    source = dynamic_cast<const FootstepSource*>(Animator.Get());
    if (Animator.Get() && !source) Engine::Log::Error("Animator of the footsteps has no footstep frames", this);
}

void FootstepFromAnimation::OnFrame() {
    // The raw pointer cannot tell that its object is gone; only the Ref can.
    if (!Animator.Get()) source = nullptr;  // the animator went away
    if (!source || !ShownFrameIsFootstep(*source)) return;
    if (Events::GameEvent* e = FootStepEvent.Get()) e->Raise();
}

}  // namespace Quillfen::Audio
