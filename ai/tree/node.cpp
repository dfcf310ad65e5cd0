/*
 * Holds what the node kinds share: the registered fields, the load check of both lists, the
 * decision gate that composites pass first, and the child lookup they use to resume after a
 * running action.
 */
#include "ai/tree/node.h"

#include <string>

#include "engine/content/content_error.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {
namespace {

// Throws at the first null entry, so later ones go unreported. Positions count from 0: a null
// second entry is named [1].
template <class T>
void RefuseEmptyEntries(const Engine::Asset& asset, const char* field, const std::vector<Engine::Ref<T>>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i])
            throw Engine::ContentError(asset.path() + ": field '" + field + "' [" + std::to_string(i) +
                                       "]: expected a reference to an asset, found null");
}

}  // namespace

void Node::Describe(Engine::TypeBuilder<Node>& t) {
    t.Base<Engine::Asset>();
    t.Field("Priority", &Node::Priority);
    t.Field("Decisions", &Node::Decisions);
    t.Field("Children", &Node::Children);
}

void Node::OnAfterLoad() {
    RefuseEmptyEntries(*this, "Decisions", Decisions);
    RefuseEmptyEntries(*this, "Children", Children);
}

NodeStates Node::CheckDecisions(AIController& controller, bool continuing) {
    for (const Engine::Ref<Decision>& d : Decisions) {
        Decision* decision = d.Raw();
        // Only Failure stops the node; a decision that answers Running lets it pass, and an empty
        // list gives Success.
        if (!decision || decision->Evaluate(controller, continuing) == NodeStates::Failure) return NodeStates::Failure;
    }
    return NodeStates::Success;
}

// Compares addresses, not names.
int Node::IndexOf(const Node* child) const {
    for (std::size_t i = 0; i < Children.size(); ++i)
        if (Children[i].Raw() == child) return static_cast<int>(i);
    return -1;
}

const char* NodeStateName(NodeStates state) {
    switch (state) {
        case NodeStates::Success: return "Success";
        case NodeStates::Failure: return "Failure";
        case NodeStates::Running: return "Running";
    }
    return "Invalid";
}

}  // namespace Quillfen::AI
