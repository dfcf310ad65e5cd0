/*
 * Steps through a picture sequence that ends in a scene load. Each numbered step activates its own
 * picture and gives the one before it to a delayed destroy, while step -1 switches to black and
 * starts the load. Steps are meant to come in the order 0, 1, 2, 3, -1, because a step removes
 * just its direct predecessor.
 */
#include "survival/menus/start_new_game_animation.h"

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "survival/scene_loader.h"

namespace Quillfen::UI {

void StartNewGameAnimation::Describe(Engine::TypeBuilder<StartNewGameAnimation>& t) {
    using A = StartNewGameAnimation;
    t.Base<Engine::Component>();
    t.Field("Intro", &A::Intro);
    t.Field("Scene1", &A::Scene1);
    t.Field("Scene2", &A::Scene2);
    t.Field("Scene3", &A::Scene3);
    t.Field("Black", &A::Black);
    t.Field("IntroSoundEvent", &A::IntroSoundEvent);
    t.Field("Scene1SoundEvent", &A::Scene1SoundEvent);
    t.Method("PlayAnimation", &A::PlayAnimation);
}

void StartNewGameAnimation::PlayAnimation(int index) {
    switch (index) {
        case 0:
            // Nothing precedes the intro, so the empty reference makes Show skip its destroy.
            Show(Intro, {});
            PostSound(IntroSoundEvent);
            break;
        case 1:
            Show(Scene1, Intro);
            PostSound(Scene1SoundEvent);
            break;
        case 2: Show(Scene2, Scene1); break;
        case 3: Show(Scene3, Scene2); break;
        case -1:
            // Black goes on before the last picture goes off. That picture is switched off at
            // once, without the overlap the earlier ones get.
            if (Engine::GameObject* black = Black.Get()) black->SetActive(true);
            if (Engine::GameObject* last = Scene3.Get()) last->SetActive(false);
            // The sequence's timing may reach its end twice; the game loads once.
            if (!loadBegun) {
                // Set before the call and kept even when the load fails, so a later -1 does not
                // retry and load stays null.
                loadBegun = true;
                load = LoadSceneInBackground(world(), kGameSceneIndex, this);
            }
            break;
        default: break;
    }
}

void StartNewGameAnimation::Show(const Engine::Ref<Engine::GameObject>& next,
                                 const Engine::Ref<Engine::GameObject>& previous) {
    if (Engine::GameObject* shown = next.Get()) shown->SetActive(true);
    // The old picture stays active for the overlap, so both are present while the new one comes
    // up.
    if (Engine::GameObject* gone = previous.Get()) world().Destroy(*gone, kOverlapSeconds);
}

void StartNewGameAnimation::PostSound(const std::string& event) {
    auto* sound = world().GetSystem<Engine::Audio::SoundEngine>();
    // Sound is optional: without a sound engine or an event name the picture still changes,
    // silently.
    if (sound && !event.empty()) sound->PostEvent(event, entity().Get());
}

}  // namespace Quillfen::UI
