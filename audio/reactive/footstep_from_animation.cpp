#include "audio/reactive/footstep_from_animation.h"

#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void FootstepFromAnimation::Describe(Engine::TypeBuilder<FootstepFromAnimation>& t) {
    t.Base<Engine::Component>();
    t.Field("FootStepEvent", &FootstepFromAnimation::FootStepEvent);
    t.Field("Animator", &FootstepFromAnimation::Animator);
}

bool FootstepFromAnimation::ShownFrameIsFootstep(const FootstepSource& source) {
    const std::uint32_t f = source.ShownFrame();
    return f < source.FrameCount() && source.IsFootstep(f);
}

int FootstepFromAnimation::FootstepsPassed(const FootstepSource& source, std::uint32_t from, std::uint32_t to,
                                           std::uint32_t loop) {
    if (loop == 0 || from >= loop || to >= loop) return 0;
    const std::size_t count = source.FrameCount();
    int passed = 0;
    // At most one loop is walked, so a clock that stands still passes nothing.
    for (std::uint32_t f = from; f != to;) {
        f = f + 1 == loop ? 0 : f + 1;
        passed += f < count && source.IsFootstep(f);
    }
    return passed;
}

void FootstepFromAnimation::OnBegin() {
    source = dynamic_cast<const FootstepSource*>(Animator.Get());
    if (Animator.Get() && !source) Engine::Log::Error("Animator of the footsteps has no footstep frames", this);
}

void FootstepFromAnimation::OnFrame() {
    if (!Animator.Get()) source = nullptr;  // the animator went away
    if (!source) return;
    const void* clip = source->PlayingClip();
    const std::uint32_t frame = source->ShownFrame();
    const int steps = clip && clip == lastClip ? FootstepsPassed(*source, lastFrame, frame, source->LoopFrames())
                                               : static_cast<int>(ShownFrameIsFootstep(*source));
    lastClip = clip;
    lastFrame = frame;
    Events::GameEvent* e = FootStepEvent.Get();
    for (int i = 0; e && i < steps; ++i) e->Raise();
}

}  // namespace Quillfen::Audio
