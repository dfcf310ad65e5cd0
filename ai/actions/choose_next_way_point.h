#pragma once
// Moves the controller on to its next patrol point (wrapping round) and makes it
// the Target; with Target_ID set, the point's object is also stored there, so
// a MoveAction or an IsAt under that name walks to it or checks it.
#include <string>

#include "ai/tree/action.h"

namespace Quillfen::AI {

class ChooseNextWayPoint : public Action {
public:
    static void Describe(Engine::TypeBuilder<ChooseNextWayPoint>& t);

    std::string Target_ID;  ///< Context name for the chosen point; empty: the context is left alone.

    NodeStates Act(AIController& controller, bool continuing) override;
};

}  // namespace Quillfen::AI
