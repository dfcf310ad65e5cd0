#pragma once
// The event-to-picture bindings of one picture. An asset, so the bindings are
// authored once; the picture activated last receives the fades.
#include <vector>

#include "cinematics/fade_animation.h"
#include "engine/asset/asset.h"

namespace Quillfen::Animations {

class AnimationHolder : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<AnimationHolder>& t);

    std::vector<FadeAnimation> Animations;  ///< In the order they are listened to; authored.
};

}  // namespace Quillfen::Animations
