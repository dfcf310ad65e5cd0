#pragma once
// Raises FootStepEvent on every rendered frame whose shown animation frame is
// flagged as a footstep; the audio event manager turns the event into sound.
// Animator is any component of the object that is a FootstepSource.
#include "audio/reactive/footstep_source.h"
#include "core/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Quillfen::Audio {

class FootstepFromAnimation : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<FootstepFromAnimation>& t);

    Engine::Ref<Events::GameEvent> FootStepEvent;  ///< Raised on flagged frames.
    Engine::Ref<Engine::Component> Animator;       ///< The animator read; must be a FootstepSource.

    /// Whether the source's shown frame is a flagged one (frames past its records are not).
    static bool ShownFrameIsFootstep(const FootstepSource& source);

    void OnBegin() override;
    void OnFrame() override;

private:
    const FootstepSource* source = nullptr;  ///< Animator seen as a footstep source, from Start.
};

}  // namespace Quillfen::Audio
