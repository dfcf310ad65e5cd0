#pragma once
// A behaviour-tree node asset. A node keeps its evaluation state (the running
// child, its result, a composite's resume index) in the asset itself, so
// controllers that evaluate the same node assets share that state and see
// each other's results, one after another in the frame.
//
// Assets live for the whole run, so evaluation follows the references to
// children, decisions and actions directly, without asking whether their
// targets still exist (the empty entries a file may hold are refused when it loads).
#include <vector>

#include "ai/tree/decision.h"
#include "ai/tree/node_states.h"
#include "engine/asset/asset.h"
#include "engine/core/ref.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::AI {

class AIController;

class Node : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<Node>& t);

    Node* RunningNode = nullptr;                    ///< The child that answered Running and is continued; run time.
    float Priority = 0;                             ///< Authored; not consulted by evaluation.
    std::vector<Engine::Ref<Decision>> Decisions;  ///< Conditions checked before the node runs, in order.
    std::vector<Engine::Ref<Node>> Children;       ///< Child nodes in priority order.

    /// The result of the last evaluation, as far as the node kind records it.
    NodeStates NodeState() const { return nodeState; }

    virtual NodeStates Evaluate(AIController& controller, bool continuing) = 0;
    /// Failure at the first decision that fails (later ones are not asked), else Success.
    NodeStates CheckDecisions(AIController& controller, bool continuing);

    /// Reports (as content errors naming the file and field) empty entries of the lists.
    void OnAfterLoad() override;

protected:
    void SetNodeState(NodeStates state) { nodeState = state; }
    /// The position of `child` in Children, -1 when it is not there.
    int IndexOf(const Node* child) const;
    /// Whether a running `node` is continued directly by its composite (action nodes are).
    static bool ContinuedDirectly(const Node* node) { return node && node->actionLeaf; }

    bool actionLeaf = false;  ///< Set by ActionNode.

private:
    NodeStates nodeState = NodeStates::Success;
};

}  // namespace Quillfen::AI
