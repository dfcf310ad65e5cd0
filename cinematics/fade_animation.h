#pragma once
// One binding of a picture to an event: when Event is raised, the picture that
// owns the binding (Fading) cross-fades to Image.
#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "engine/core/ref.h"
#include "engine/render/texture2d.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Animations {

class CharacterFade;

struct FadeAnimation final : Events::IEventListener {
    static void Describe(Engine::TypeBuilder<FadeAnimation>& t);

    Engine::Ref<Events::GameEvent> Event;  ///< Raising it starts the fade; authored.
    Engine::Ref<Engine::Texture2D> Image;  ///< The picture faded to; authored.
    Engine::Ref<CharacterFade> Fading;     ///< The picture that fades; set when that picture is activated.

    void OnEventRaised() override;
};

}  // namespace Quillfen::Animations
