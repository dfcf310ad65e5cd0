/*
 * Searches the world again on every evaluation, so a player object that has appeared or been
 * replaced since is picked up; the answer is Success whether or not one was found.
 */
#include "ai/actions/set_target_player.h"

#include "ai/controller/ai_controller.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void SetTargetPlayer::Describe(Engine::TypeBuilder<SetTargetPlayer>& t) {
    t.Base<Action>();
    t.Field("Target_ID", &SetTargetPlayer::Target_ID);
}

NodeStates SetTargetPlayer::Act(AIController& controller, bool) {
    controller.context().Set(Target_ID,
                             Engine::Ref<Engine::Object>(controller.world().FindFirstWithTag(AIController::kPlayerTag)));
    return NodeStates::Success;
}

}  // namespace Quillfen::AI
