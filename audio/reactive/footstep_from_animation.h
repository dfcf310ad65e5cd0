#pragma once
// Raises FootStepEvent once for every flagged (footstep) frame the animation's
// clock passes, whether or not a rendered frame shows it: the clock runs at
// 100 frames a second and the screen at its own rate, so at 60 frames a second
// a flagged frame is skipped about every third step, and at 144 it is shown
// twice. Frames passed are those after the last frame seen up to the one shown
// now on the same clip, round the clock's loop; on a new clip (or the first
// frame) only the frame shown counts. The audio event manager turns the event
// into sound. Animator is any component of the object that is a FootstepSource.
#include "audio/reactive/footstep_source.h"
#include "core/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Quillfen::Audio {

class FootstepFromAnimation : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<FootstepFromAnimation>& t);

    Engine::Ref<Events::GameEvent> FootStepEvent;  ///< Raised once per flagged frame passed.
    Engine::Ref<Engine::Component> Animator;       ///< The animator read; must be a FootstepSource.

    /// Whether the source's shown frame is a flagged one (frames past its records are not).
    static bool ShownFrameIsFootstep(const FootstepSource& source);
    /// Flagged frames passed going from frame `from` (already heard) to `to`, round a loop of `loop` frames.
    static int FootstepsPassed(const FootstepSource& source, std::uint32_t from, std::uint32_t to, std::uint32_t loop);

    void OnBegin() override;
    void OnFrame() override;

private:
    const FootstepSource* source = nullptr;  ///< Animator seen as a footstep source, from Start.
    const void* lastClip = nullptr;          ///< The clip playing at the last frame; none before the first.
    std::uint32_t lastFrame = 0;             ///< The frame shown at the last frame.
};

}  // namespace Quillfen::Audio
