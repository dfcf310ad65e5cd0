#pragma once
// The footstep frames of a character's pose animator: the clip it plays, the
// frame it shows (its clock wraps at the clip's frame count − 1) and the clip's
// footstep flags, as the footstep component reads them.
#include "audio/reactive/footstep_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine { template <class T> class TypeBuilder; }
namespace Quillfen::MotionMatching { class MoMaAnimator; }

namespace Quillfen::Audio {

class AnimatorFootsteps : public Engine::Component, public FootstepSource {
public:
    static void Describe(Engine::TypeBuilder<AnimatorFootsteps>& t);

    Engine::Ref<MotionMatching::MoMaAnimator> Animator;  ///< The animator whose clip is read; none: no frames.

    std::uint32_t ShownFrame() const override;
    std::size_t FrameCount() const override;
    bool IsFootstep(std::size_t frame) const override;
    const void* PlayingClip() const override;
    std::uint32_t LoopFrames() const override;
};

}  // namespace Quillfen::Audio
