/*
 * Ends an NPC by having its world destroy the object the controller sits on; an object already
 * gone still counts as Success.
 */
#include "ai/actions/die.h"

#include "ai/controller/ai_controller.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void Die::Describe(Engine::TypeBuilder<Die>& t) { t.Base<Action>(); }

NodeStates Die::Act(AIController& controller, bool) {
    if (Engine::GameObject* npc = controller.entity().Get()) controller.world().Destroy(*npc);
    return NodeStates::Success;
}

}  // namespace Quillfen::AI
