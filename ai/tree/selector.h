#pragma once
// A composite that succeeds with the first child that does not fail. A running
// action child is continued directly; a running composite child is reached
// again by walking the children from the resume index.
#include <vector>

#include "ai/tree/node.h"

namespace Quillfen::AI {

class Selector : public Node {
public:
    static void Describe(Engine::TypeBuilder<Selector>& t);
    Selector() = default;
    /// The list becomes Children.
    explicit Selector(std::vector<Engine::Ref<Node>> nodes) { Children = std::move(nodes); }

    int continueIndex = 0;  ///< Where the walk over the children resumes; run time.

    NodeStates Evaluate(AIController& controller, bool continuing) override;

private:
    void ResetNode();
};

}  // namespace Quillfen::AI
