#pragma once
// Plays a clip's clock without the search and without posing, for inspecting
// a clip: draws the animator's debug views and the axes of chosen transforms,
// and exposes the feature record of the frame shown.
#include <vector>

#include "animation/features.h"
#include "animation/mo_ma_animator.h"

namespace Quillfen::MotionMatching {

class AnimationPreview : public MoMaAnimator {
public:
    static void Describe(Engine::TypeBuilder<AnimationPreview>& t);

    std::vector<Engine::Ref<Engine::GameObject>> DebugTransforms;  ///< Objects whose axes are drawn.
    Features featureVector;  ///< The current clip's record for the frame shown.
    bool TestBlend = false;  ///< Not used.

    void OnActivate() override;
    void OnBegin() override {}
    void OnLateFrame() override;
};

}  // namespace Quillfen::MotionMatching
