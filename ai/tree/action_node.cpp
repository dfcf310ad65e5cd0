/*
 * Runs the referenced action, records its answer as the node's state and passes it on; a node
 * without an action is rejected at load.
 */
#include "ai/tree/action_node.h"

#include "engine/content/content_error.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void ActionNode::Describe(Engine::TypeBuilder<ActionNode>& t) {
    t.Base<Node>();
    t.Field("Action", &ActionNode::Action);
}

void ActionNode::OnAfterLoad() {
    Node::OnAfterLoad();
    if (!Action) throw Engine::ContentError(path() + ": field 'Action': expected a reference to an action, found null");
}

NodeStates ActionNode::Evaluate(AIController& controller, bool continuing) {
    AI::Action* action = Action.Raw();
    NodeStates r = action ? action->Act(controller, continuing) : NodeStates::Failure;
    // Any value other than the three known states is turned into Failure before it is recorded.
    if (r != NodeStates::Success && r != NodeStates::Running) r = NodeStates::Failure;
    SetNodeState(r);
    return r;
}

}  // namespace Quillfen::AI
