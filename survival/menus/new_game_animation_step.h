#pragma once
// Hands a step of the new-game sequence to its manager; the sequence's timing
// (a timed response, an animation event) calls TakeStep.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "survival/menus/start_new_game_animation.h"

namespace Quillfen::UI {

class NewGameAnimationStep final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<NewGameAnimationStep>& t);

    Engine::Ref<StartNewGameAnimation> AnimationManager;  ///< The sequence the steps belong to.

    /// AnimationManager.PlayAnimation(step).
    void TakeStep(int step);
};

}  // namespace Quillfen::UI
