/*
 * Compares the NPC's position with that of an object named in the context, without changing
 * either; a name that holds a point instead of an object fails.
 */
#include "ai/decisions/is_at.h"

#include <glm/geometric.hpp>

#include "ai/controller/ai_controller.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void IsAt::Describe(Engine::TypeBuilder<IsAt>& t) {
    t.Base<Decision>();
    t.Field("Target_ID", &IsAt::Target_ID);
    t.Field("Radius", &IsAt::Radius);
}

NodeStates IsAt::Evaluate(AIController& controller, bool) {
    const Engine::GameObject* target = controller.context().Get<Engine::GameObject>(Target_ID);
    if (!target) return NodeStates::Failure;
    // Height counts: with a Radius of 2, a target 3 units overhead is not reached.
    return glm::distance(target->placement().position(), controller.position()) < Radius ? NodeStates::Success
                                                                                          : NodeStates::Failure;
}

}  // namespace Quillfen::AI
