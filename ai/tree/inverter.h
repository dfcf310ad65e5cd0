#pragma once
// Swaps its child's Success and Failure; Running stays Running. It checks no decisions.
#include "ai/tree/node.h"

namespace Quillfen::AI {

class Inverter : public Node {
public:
    static void Describe(Engine::TypeBuilder<Inverter>& t);
    Inverter() = default;
    explicit Inverter(Engine::Ref<Node> node) : child(std::move(node)) {}

    /// The inverted child (authored as "node").
    Node* node() const { return child.Get(); }

    NodeStates Evaluate(AIController& controller, bool continuing) override;
    void OnAfterLoad() override;

private:
    Engine::Ref<Node> child;
};

}  // namespace Quillfen::AI
