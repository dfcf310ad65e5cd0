/*
 * Feeds a Running answer back as the next call's continuing flag; a missing root clears it.
 */
#include "ai/tree/behavior_tree.h"

namespace Quillfen::AI {

NodeStates BehaviorTree::Evaluate(AIController& controller) {
    const NodeStates r = RootNode ? RootNode->Evaluate(controller, continuing) : NodeStates::Failure;
    continuing = r == NodeStates::Running;
    return r;
}

}  // namespace Quillfen::AI
