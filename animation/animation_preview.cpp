/*
 * Does its work in the late frame: the feature record is copied after the clock has ticked, so it
 * belongs to the frame now shown.
 */
#include "animation/animation_preview.h"

#include "engine/reflect/describe.h"

namespace Quillfen::MotionMatching {

void AnimationPreview::Describe(Engine::TypeBuilder<AnimationPreview>& t) {
    t.Base<MoMaAnimator>();
    t.Field("DebugTransforms", &AnimationPreview::DebugTransforms);
    t.Field("TestBlend", &AnimationPreview::TestBlend);
}

void AnimationPreview::OnActivate() { Init(); }

void AnimationPreview::OnLateFrame() {
    DebugGizmos();
    if (PlayAnimation) AnimationTick();
    if (!DebugTransforms.empty()) DebugAxis(DebugTransforms);
    const MixamoMotionData* clip = CurrentClip.Get();
    if (!clip || clip->FeatureVectors.size() < 2) return;
    const auto shown = static_cast<std::uint32_t>(clip->Timestamp.size()) - 1;
    // With 5 timestamps the frame stays within 0..3; a single timestamp makes `shown` 0, and 1
    // replaces it to avoid a modulo by zero.
    CurrentFrame %= shown == 0 ? 1 : shown;
    if (CurrentFrame < clip->FeatureVectors.size()) featureVector = clip->FeatureVectors[CurrentFrame];
}

}  // namespace Quillfen::MotionMatching
