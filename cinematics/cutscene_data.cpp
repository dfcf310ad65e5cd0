/*
 * Starts one cutscene for all the characters and then its timeline. Both the trigger volume and a
 * reflected call end in StartCutscene, but only the volume's path is limited by hasTriggered.
 */
#include "cinematics/cutscene_data.h"

#include "cinematics/animation_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Animations {

void CutsceneData::Describe(Engine::TypeBuilder<CutsceneData>& t) {
    t.Base<Engine::Component>();
    t.Field("AnimationID", &CutsceneData::AnimationID);
    t.Field("MomTransform", &CutsceneData::MomTransform);
    t.Field("KidTransform", &CutsceneData::KidTransform);
    t.Field("Timeline", &CutsceneData::Timeline);
    t.Method("StartCutscene", &CutsceneData::StartCutscene);
}

void CutsceneData::OnActivate() {
    std::vector<AnimationController*> found;
    // Each activation replaces the list, so a controller that appears later is included only after
    // this component is activated again.
    world().FindAll(found);
    animationControllers.assign(found.begin(), found.end());
}

void CutsceneData::OnOverlapBegin(Engine::Collider& other) {
    if (hasTriggered || !other.entity() || !other.entity()->HasTag("Player")) return;
    hasTriggered = true;
    StartCutscene();
}

void CutsceneData::StartCutscene() {
    // Controllers that no longer exist are skipped. An unset mark arrives as null, and
    // StartCutScene then plays the clip where the character stands.
    for (const Engine::Ref<AnimationController>& c : animationControllers)
        if (AnimationController* controller = c.Get())
            controller->StartCutScene(AnimationID, (controller->IsPlayer ? MomTransform : KidTransform).Get());
    if (Engine::TimelinePlayer* player = Timeline.Get()) player->Play();
}

}  // namespace Quillfen::Animations
