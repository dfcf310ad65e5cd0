/*
 * Compares the character's present state with the one handed over last and calls the animator only
 * when they differ, so SetTargets is not repeated every frame.
 */
#include "animation/walk_or_stand.h"

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "engine/reflect/describe.h"
#include "player/character_movement.h"

namespace Quillfen::MotionMatching {

void WalkOrStand::Describe(Engine::TypeBuilder<WalkOrStand>& t) {
    t.Base<Engine::Component>();
    t.Field("Animator", &WalkOrStand::Animator);
    t.Field("Character", &WalkOrStand::Character);
    t.Field("Idle", &WalkOrStand::Idle);
    t.Field("Walk", &WalkOrStand::Walk);
}

void WalkOrStand::OnBegin() {
    if (MoMaAnimator* animator = Animator.Get()) {
        animator->SetClip(Idle);
        animator->SetTargets(Idle, 0);
    }
    walking = false;
}

void WalkOrStand::OnFrame() {
    MoMaAnimator* animator = Animator.Get();
    if (!animator) return;
    const Player::CharacterMovement* character = Character.Get();
    // An empty Walk counts as standing, so the animator never gets an empty walking clip, and one
    // assigned later is picked up on the next frame.
    const bool moving = character && character->IsMoving && Walk.Get();
    if (moving == walking) return;
    walking = moving;
    animator->SetTargets(moving ? Walk : Idle, 0);
}

}  // namespace Quillfen::MotionMatching
