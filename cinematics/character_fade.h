#pragma once
// A character's picture that cross-fades to another picture when one of its
// holder's events is raised (a face that turns worried, glad or angry). The
// incoming picture is shown in BufferImage, laid over this one; at the end of
// the fade this image takes the new picture at full opacity and the buffer
// turns transparent again. Deactivating the picture puts back the one it
// started with and stops listening.
#include "cinematics/animation_holder.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace Quillfen::Animations {

class CharacterFade : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CharacterFade>& t);

    float FadeTime = 1;                              ///< Fade rate in alpha units per second, > 0 (1: a one-second fade).
    Engine::Ref<Quillfen::Animations::AnimationHolder> AnimationHolder;  ///< The bindings; authored.
    Engine::Ref<Engine::UI::Image> BufferImage;      ///< Shows the incoming picture over this one; authored.
    bool fading = false;                             ///< A cross-fade is running.
    FadeAnimation* currentAnimation = nullptr;       ///< The binding that started the latest fade; null before any.
    Engine::Ref<Engine::UI::Image> currentImage;     ///< This object's own image, found at start.
    Engine::Ref<Engine::UI::Sprite> startSprite;     ///< The picture shown at start.

    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    /// Starts a cross-fade to `animation`'s picture; during another fade, swaps the incoming picture.
    void Fade(FadeAnimation& animation);

private:
    /// Start's part, also run by an activation that comes before the first frame.
    void FindImage();

    Events::ListenWhileActive listening;
    bool found = false;
};

}  // namespace Quillfen::Animations
