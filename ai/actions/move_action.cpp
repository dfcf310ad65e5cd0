/*
 * Looks up a destination in the controller's context, hands it to MoveTo and then judges arrival
 * by distance alone. Because both happen on every evaluation, a moving object is followed as it
 * goes.
 */
#include "ai/actions/move_action.h"

#include <glm/geometric.hpp>

#include "ai/controller/ai_controller.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void MoveAction::Describe(Engine::TypeBuilder<MoveAction>& t) {
    t.Base<Action>();
    t.Field("Target_ID", &MoveAction::Target_ID);
    t.Field("Offset", &MoveAction::Offset);
}

NodeStates MoveAction::Act(AIController& controller, bool) {
    const AI::AIContext& context = controller.context();
    Engine::Vector3 destination;
    if (const Engine::Vector3* point = context.Get<Engine::Vector3>(Target_ID)) destination = *point;
    else if (const Engine::GameObject* object = context.Get<Engine::GameObject>(Target_ID))
        destination = object->placement().position();
    else return NodeStates::Failure;
    controller.MoveTo(destination);
    // Strictly less: with an Offset of 1.2, a distance of exactly 1.2 is still Running. Success
    // does not end the walk, as MoveTo has already been called.
    return glm::distance(controller.position(), destination) < Offset ? NodeStates::Success : NodeStates::Running;
}

}  // namespace Quillfen::AI
