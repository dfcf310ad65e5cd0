#pragma once
// A leaf that runs an action asset. Success and Running pass through; any other
// answer becomes Failure. It checks no decisions.
#include "ai/tree/action.h"
#include "ai/tree/node.h"

namespace Quillfen::AI {

class ActionNode : public Node {
public:
    static void Describe(Engine::TypeBuilder<ActionNode>& t);
    ActionNode() { actionLeaf = true; }
    explicit ActionNode(Engine::Ref<AI::Action> action) : Action(std::move(action)) { actionLeaf = true; }

    Engine::Ref<AI::Action> Action;  ///< The action run on every evaluation.

    NodeStates Evaluate(AIController& controller, bool continuing) override;
    void OnAfterLoad() override;
};

}  // namespace Quillfen::AI
