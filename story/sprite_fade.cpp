/*
 * Runs one image fade at a time: the start hook indexes the authored animations by ID, Fade picks
 * one, and the frame hook moves its images' alpha until the fade ends.
 */
#include "story/sprite_fade.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Story {

void SpriteFade::OnBegin() {
    // The map stores pointers into Animations, so that vector must not be resized or reordered
    // afterwards. On a duplicate ID, emplace leaves the first entry in place.
    for (FadeAnimation& animation : Animations)
        if (!animationDict.emplace(animation.AnimationID, &animation).second)
            Engine::Log::Error("SpriteFade: the animation ID '" + animation.AnimationID + "' is used twice; the first is kept",
                               this);
}

void SpriteFade::Fade(std::string AnimationID) {
    const auto found = animationDict.find(AnimationID);
    if (found == animationDict.end()) {
        // An authoring fault: the wired call names an animation this component lacks.
        Engine::Log::Error("SpriteFade: no animation '" + AnimationID + "'", this);
        // A fade already running carries on.
        return;
    }
    // Replaces any running fade at once; its images keep the alpha they had reached.
    currentAnimation = found->second;
    fading = true;
}

void SpriteFade::OnFrame() {
    if (!fading || !currentAnimation) return;
    // A frame of 0.02 seconds moves alpha by 0.01, so speed does not depend on frame rate.
    const float step = world().time().frameSeconds() * kAlphaPerSecond;
    for (const Engine::Ref<Engine::UI::Image>& image : currentAnimation->From)
        if (Engine::UI::Image* i = image.Get()) i->color.a = std::max(0.0f, i->color.a - step);
    for (const Engine::Ref<Engine::UI::Image>& image : currentAnimation->To)
        if (Engine::UI::Image* i = image.Get()) {
            i->color.a = std::min(1.0f, i->color.a + step);
            // The clamp makes the end exactly 1. The loop still finishes, so the remaining images
            // get this frame's step too.
            if (i->color.a >= 1) fading = false;
        }
}

void SpriteFade::FadeAnimation::Describe(Engine::TypeBuilder<FadeAnimation>& t) {
    t.Field("AnimationID", &FadeAnimation::AnimationID);
    t.Field("From", &FadeAnimation::From);
    t.Field("To", &FadeAnimation::To);
}

void SpriteFade::Describe(Engine::TypeBuilder<SpriteFade>& t) {
    t.Base<Engine::Component>();
    t.Field("Animations", &SpriteFade::Animations);
    t.Method("Fade", &SpriteFade::Fade);
}

}  // namespace Quillfen::Story
