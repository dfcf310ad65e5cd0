/*
 * Tries the children in order until one answers Success or Running; with no children it fails.
 * Decisions are checked on every call, even while a child runs, so a failing one drops the running
 * child and the resume index.
 */
#include "ai/tree/selector.h"

#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void Selector::Describe(Engine::TypeBuilder<Selector>& t) { t.Base<Node>(); }

void Selector::ResetNode() {
    continueIndex = 0;
    RunningNode = nullptr;
}

NodeStates Selector::Evaluate(AIController& controller, bool continuing) {
    if (CheckDecisions(controller, continuing) == NodeStates::Failure) {
        ResetNode();
        SetNodeState(NodeStates::Failure);
        return NodeStates::Failure;
    }
    if (!continuing) ResetNode();
    if (continuing && ContinuedDirectly(RunningNode)) {
        const NodeStates r = RunningNode->Evaluate(controller, continuing);
        SetNodeState(r);
        if (r == NodeStates::Success) {
            ResetNode();
            return NodeStates::Success;
        }
        if (r == NodeStates::Running) return NodeStates::Running;
        // The failed action is not tried again: if it was child 1, the walk goes on at 2.
        // RunningNode must still be set when its position is looked up.
        continueIndex = IndexOf(RunningNode) + 1;
        RunningNode = nullptr;
    }
    for (std::size_t i = static_cast<std::size_t>(continueIndex); i < Children.size(); ++i) {
        Node* child = Children[i].Raw();
        const NodeStates r = child ? child->Evaluate(controller, continuing) : NodeStates::Failure;
        if (r == NodeStates::Running) {
            // continueIndex stays as it was, so with index 0 and composite child 2 running, the
            // next continued call asks children 0 and 1 first.
            RunningNode = child;
            SetNodeState(NodeStates::Running);
            return NodeStates::Running;
        }
        if (r == NodeStates::Success) {
            SetNodeState(NodeStates::Success);
            return NodeStates::Success;
        }
    }
    SetNodeState(NodeStates::Failure);
    return NodeStates::Failure;
}

}  // namespace Quillfen::AI
