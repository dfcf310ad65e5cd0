#pragma once
// One controller's handle on its tree: after a Running answer the next
// evaluation continues the running branches, otherwise it starts fresh.
#include "ai/tree/node.h"

namespace Quillfen::AI {

class BehaviorTree {
public:
    explicit BehaviorTree(Node* node = nullptr) : RootNode(node) {}

    Node* RootNode = nullptr;  ///< The tree's root (an asset; not owned).
    float TickTime = 0.25f;    ///< Seconds; authored, not consulted.
    bool continuing = false;   ///< The root answered Running last time.

    /// The root's answer; Failure without a root.
    NodeStates Evaluate(AIController& controller);
};

}  // namespace Quillfen::AI
