#pragma once
// Walks the NPC towards the context value under Target_ID (a point or a scene
// object), re-pathing on every evaluation: Success once within Offset of it,
// Running until then, Failure when the name holds neither. A walk the crowd
// holds up (AIController::HeldUp) is over too: the NPC stands, Success.
#include <string>

#include "ai/tree/action.h"

namespace Quillfen::AI {

class MoveAction : public Action {
public:
    static void Describe(Engine::TypeBuilder<MoveAction>& t);

    std::string Target_ID;  ///< Context name of the destination.
    float Offset = 1.2f;    ///< Arrival distance, world units (straight line); above 0 to ever arrive.

    NodeStates Act(AIController& controller, bool continuing) override;
};

}  // namespace Quillfen::AI
