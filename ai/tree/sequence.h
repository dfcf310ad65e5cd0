#pragma once
// A composite that succeeds when all its children succeed, in order. A running
// action child is continued directly; while a composite child runs, the
// sequence answers Running without evaluating it, until a decision fails or a
// fresh evaluation resets it.
#include <vector>

#include "ai/tree/node.h"

namespace Quillfen::AI {

class Sequence : public Node {
public:
    static void Describe(Engine::TypeBuilder<Sequence>& t);
    Sequence() = default;
    /// The list becomes Children.
    explicit Sequence(std::vector<Engine::Ref<Node>> nodes) { Children = std::move(nodes); }

    int continueIndex = 0;  ///< The child the sequence goes on with; run time.

    NodeStates Evaluate(AIController& controller, bool continuing) override;

private:
    void ResetNode();
};

}  // namespace Quillfen::AI
