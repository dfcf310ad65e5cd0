/*
 * Runs the children in order until one fails or is still running; with no children it succeeds.
 * Decisions are checked before the running child is considered, so a failing one gives up the
 * progress made.
 */
#include "ai/tree/sequence.h"

#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void Sequence::Describe(Engine::TypeBuilder<Sequence>& t) { t.Base<Node>(); }

void Sequence::ResetNode() {
    continueIndex = 0;
    RunningNode = nullptr;
}

NodeStates Sequence::Evaluate(AIController& controller, bool continuing) {
    if (CheckDecisions(controller, continuing) == NodeStates::Failure) {
        ResetNode();
        return NodeStates::Failure;
    }
    if (!continuing) ResetNode();
    if (continuing && ContinuedDirectly(RunningNode)) {
        const NodeStates r = RunningNode->Evaluate(controller, continuing);
        // The recorded state is already Running, set by the call that stored RunningNode.
        if (r == NodeStates::Running) return NodeState();
        if (r == NodeStates::Failure) {
            RunningNode = nullptr;
            SetNodeState(NodeStates::Failure);
            continueIndex = 0;
            return NodeStates::Failure;
        }
        // The finished action is passed over: if it was child 0, the walk resumes at 1.
        continueIndex = IndexOf(RunningNode) + 1;
        RunningNode = nullptr;
        continuing = false;  // the children after it start fresh
    }
    // The RunningNode test ends the walk at a child that has just answered Running, and skips the
    // walk when a composite was already running.
    for (std::size_t i = static_cast<std::size_t>(continueIndex); i < Children.size() && !RunningNode; ++i) {
        Node* child = Children[i].Raw();
        const NodeStates r = child ? child->Evaluate(controller, continuing) : NodeStates::Failure;
        if (r == NodeStates::Running) {
            RunningNode = child;
        } else if (r == NodeStates::Failure) {
            SetNodeState(NodeStates::Failure);
            return NodeStates::Failure;
        }
    }
    SetNodeState(RunningNode ? NodeStates::Running : NodeStates::Success);
    return NodeState();
}

}  // namespace Quillfen::AI
