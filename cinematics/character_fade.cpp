/*
 * Cross-fades a picture when a bound event is raised. Activation points every binding of the
 * holder at this picture and listens to its event; a raised event then passes through
 * FadeAnimation::OnEventRaised to Fade, which loads the buffer image. OnFrame moves the two alphas
 * in opposite directions until the buffer is opaque, then hands the picture over.
 */
#include "cinematics/character_fade.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Animations {

namespace {

// Steps towards the target without passing it: 0.95 towards 1 with a step of 0.1 gives 1, not
// 1.05, so OnFrame's end test is met exactly.
float Toward(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

void FadeAnimation::OnEventRaised() {
    if (CharacterFade* picture = Fading.Get()) picture->Fade(*this);
}

void CharacterFade::FindImage() {
    if (found) return;
    // Set even when no image turns up, so the search runs once and startSprite is never
    // overwritten by a picture that a fade has put there.
    found = true;
    if (auto owner = entity()) currentImage = owner->FindComponent<Engine::UI::Image>();
    if (Engine::UI::Image* image = currentImage.Get()) startSprite = image->sprite;
}

void CharacterFade::OnBegin() { FindImage(); }

void CharacterFade::OnActivate() {
    // The starting picture is the one shown before any binding could fire.
    FindImage();
    if (Quillfen::Animations::AnimationHolder* holder = AnimationHolder.Get())
        for (FadeAnimation& binding : holder->Animations) {
            binding.Fading = this;
            listening.Listen(binding.Event, binding);
        }
}

void CharacterFade::OnDeactivate() {
    if (Engine::UI::Image* image = currentImage.Get()) image->sprite = startSprite;
    listening.StopAll();
}

void CharacterFade::Fade(FadeAnimation& animation) {
    // The alphas are left as they are: a picture that arrives when the buffer is at 0.6 has only
    // 0.4 left to fade.
    if (Engine::UI::Image* buffer = BufferImage.Get()) buffer->sprite = animation.Image;
    fading = true;
    currentAnimation = &animation;
}

void CharacterFade::OnFrame() {
    if (!fading) return;
    Engine::UI::Image* image = currentImage.Get();
    Engine::UI::Image* buffer = BufferImage.Get();
    if (!image || !buffer) {
        fading = false;
        return;
    }
    // FadeTime is a rate, so a larger value fades faster: 2 at a frame of 0.02 s gives a step of
    // 0.04, which takes 25 frames, or half a second.
    const float step = FadeTime * world().time().frameSeconds();
    image->color.a = Toward(image->color.a, 0, step);
    buffer->color.a = Toward(buffer->color.a, 1, step);
    if (buffer->color.a < 1) return;
    fading = false;
    image->sprite = buffer->sprite;
    // The colour is copied while the buffer is still opaque; clearing the buffer's alpha first
    // would leave both images transparent.
    image->color = buffer->color;
    buffer->color.a = 0;
}

void FadeAnimation::Describe(Engine::TypeBuilder<FadeAnimation>& t) {
    t.Field("Event", &FadeAnimation::Event);
    t.Field("Image", &FadeAnimation::Image);
}

void AnimationHolder::Describe(Engine::TypeBuilder<AnimationHolder>& t) {
    t.Base<Engine::Asset>();
    t.Field("Animations", &AnimationHolder::Animations);
}

void CharacterFade::Describe(Engine::TypeBuilder<CharacterFade>& t) {
    t.Base<Engine::Component>();
    t.Field("FadeTime", &CharacterFade::FadeTime);
    t.Field("AnimationHolder", &CharacterFade::AnimationHolder);
    t.Field("BufferImage", &CharacterFade::BufferImage);
}

}  // namespace Quillfen::Animations
