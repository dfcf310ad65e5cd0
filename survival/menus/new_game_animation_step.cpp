/*
 * Forwards a step number to the referenced manager. The number is not checked here, so its valid
 * range is up to PlayAnimation; without a manager the call does nothing.
 */
#include "survival/menus/new_game_animation_step.h"

#include "engine/reflect/describe.h"

namespace Quillfen::UI {

void NewGameAnimationStep::Describe(Engine::TypeBuilder<NewGameAnimationStep>& t) {
    t.Base<Engine::Component>();
    t.Field("AnimationManager", &NewGameAnimationStep::AnimationManager);
    t.Method("TakeStep", &NewGameAnimationStep::TakeStep);
}

void NewGameAnimationStep::TakeStep(int step) {
    if (StartNewGameAnimation* manager = AnimationManager.Get()) manager->PlayAnimation(step);
}

}  // namespace Quillfen::UI
