/*
 * Answers footstep queries from the animator's current clip and frame, looked up again on each
 * call, so a change of clip shows at once. Without an animator or a clip there are no frames and
 * no footsteps.
 */
#include "audio/reactive/animator_footsteps.h"

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

namespace {
const MotionMatching::MixamoMotionData* ClipOf(const MotionMatching::MoMaAnimator* animator) {
    return animator ? animator->CurrentClip.Get() : nullptr;
}
}  // namespace

void AnimatorFootsteps::Describe(Engine::TypeBuilder<AnimatorFootsteps>& t) {
    t.Base<Engine::Component>();
    t.Field("Animator", &AnimatorFootsteps::Animator);
}

std::uint32_t AnimatorFootsteps::ShownFrame() const {
    const MotionMatching::MoMaAnimator* animator = Animator.Get();
    return animator ? animator->CurrentFrame : 0;
}

std::size_t AnimatorFootsteps::FrameCount() const {
    const MotionMatching::MixamoMotionData* clip = ClipOf(Animator.Get());
    return clip ? clip->FeatureVectors.size() : 0;
}

bool AnimatorFootsteps::IsFootstep(std::size_t frame) const {
    const MotionMatching::MixamoMotionData* clip = ClipOf(Animator.Get());
    // A frame past the clip's end counts as no footstep, so callers may pass an index taken from a
    // longer clip.
    return clip && frame < clip->FeatureVectors.size() && clip->FeatureVectors[frame].IsFootstep;
}

const void* AnimatorFootsteps::PlayingClip() const { return ClipOf(Animator.Get()); }

// A clip of 31 frames loops over 30; clips of 0 or 1 frame give 1, so the result can serve as a
// divisor.
std::uint32_t AnimatorFootsteps::LoopFrames() const {
    const std::size_t count = FrameCount();
    return count > 1 ? static_cast<std::uint32_t>(count - 1) : 1u;
}

}  // namespace Quillfen::Audio
