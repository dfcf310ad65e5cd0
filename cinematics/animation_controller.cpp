/*
 * Takes a character into a clip-animation cutscene and back out, tracking it with two flags.
 * StartCutScene sets both, pausing and resuming flip only animationIsPlaying together with the
 * clip speed, and EndCutscene clears both. A paused cutscene is therefore inCutscene without
 * animationIsPlaying, which is the one state ResumeCutscene acts on. Walking stays blocked through
 * a pause and returns only at the end.
 */
#include "cinematics/animation_controller.h"

#include "animation/mo_ma_animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "player/character_movement.h"

namespace Quillfen::Animations {

void AnimationController::Describe(Engine::TypeBuilder<AnimationController>& t) {
    t.Base<Engine::Component>();
    t.Field("CharacterMovement", &AnimationController::CharacterMovement);
    t.Field("MoMaAnimator", &AnimationController::MoMaAnimator);
    t.Field("Animator", &AnimationController::Animator);
    t.Field("IsPlayer", &AnimationController::IsPlayer);
    t.Field("Pause", &AnimationController::Pause);
    t.Field("Resume", &AnimationController::Resume);
    // These three can be reached through reflection; StartCutScene is not listed, and CutsceneData
    // calls it directly.
    t.Method("PauseCutscene", &AnimationController::PauseCutscene);
    t.Method("ResumeCutscene", &AnimationController::ResumeCutscene);
    t.Method("EndCutscene", &AnimationController::EndCutscene);
}

void AnimationController::OnActivate() {
    if (Engine::ClipAnimator* clips = Animator.Get()) clips->SetEnabled(false);
    listening.Listen(Resume, *this);
}

void AnimationController::OnFrame() {
    const Engine::InputState& input = world().input();
    // GetKey holds true in every frame the key is down, but PauseCutscene returns early once
    // paused, so the Pause event is raised once per pause. While 1 is held, a press of 2 is
    // ignored.
    if (input.GetKey(Engine::Key::Digit1)) PauseCutscene();
    else if (input.GetKeyDown(Engine::Key::Digit2)) ResumeCutscene();
}

void AnimationController::SetCanMove(bool can) {
    if (Player::CharacterMovement* movement = CharacterMovement.Get()) movement->PlayerCanMove = can;
}

void AnimationController::StartCutScene(const std::string& id, const Engine::GameObject* location) {
    SetCanMove(false);
    Engine::Transform& self = placement();
    // The pose has to be read before the move below, or EndCutscene would return the character to
    // the mark.
    referencePosition = self.position();
    referenceRotation = self.rotation();
    if (location) {
        self.SetPosition(location->placement().position());
        self.SetRotation(location->placement().rotation());
    }
    if (Engine::ClipAnimator* clips = Animator.Get()) {
        clips->SetEnabled(true);
        // A cutscene ended while paused leaves the speed at 0, so it is set afresh here; otherwise
        // the next clip would stand still.
        clips->Speed = 1;
        clips->SetTrigger(id);
    }
    inCutscene = true;
    animationIsPlaying = true;
}

void AnimationController::PauseCutscene() {
    if (!animationIsPlaying) return;
    if (Events::GameEvent* e = Pause.Get()) e->Raise();
    animationIsPlaying = false;
    if (Engine::ClipAnimator* clips = Animator.Get()) clips->Speed = 0;
}

void AnimationController::ResumeCutscene() {
    if (animationIsPlaying || !inCutscene) return;
    animationIsPlaying = true;
    if (Engine::ClipAnimator* clips = Animator.Get()) clips->Speed = 1;
}

void AnimationController::EndCutscene() {
    animationIsPlaying = false;
    inCutscene = false;
    // The saved pose is applied without a look at inCutscene, so a StartCutScene must have come
    // before.
    placement().SetPosition(referencePosition);
    placement().SetRotation(referenceRotation);
    SetCanMove(true);
    if (Engine::ClipAnimator* clips = Animator.Get()) clips->SetEnabled(false);
}

}  // namespace Quillfen::Animations
