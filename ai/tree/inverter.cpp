/*
 * Evaluates one child with the caller's continuing flag, then records and returns the swapped
 * answer.
 */
#include "ai/tree/inverter.h"

#include "engine/content/content_error.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void Inverter::Describe(Engine::TypeBuilder<Inverter>& t) {
    t.Base<Node>();
    t.Field("node", &Inverter::child);
}

void Inverter::OnAfterLoad() {
    Node::OnAfterLoad();
    // The child is held outside Children, so the base class check does not cover it.
    if (!child) throw Engine::ContentError(path() + ": field 'node': expected a reference to a node, found null");
}

NodeStates Inverter::Evaluate(AIController& controller, bool continuing) {
    Node* inverted = child.Raw();
    // A missing child counts as Success here and so comes out as Failure.
    const NodeStates r = inverted ? inverted->Evaluate(controller, continuing) : NodeStates::Success;
    const NodeStates mapped = r == NodeStates::Success   ? NodeStates::Failure
                              : r == NodeStates::Failure ? NodeStates::Success
                                                         : NodeStates::Running;
    SetNodeState(mapped);
    return mapped;
}

}  // namespace Quillfen::AI
