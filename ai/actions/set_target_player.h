#pragma once
// Stores the scene object tagged "Player" (none when there is none) under Target_ID.
#include <string>

#include "ai/tree/action.h"

namespace Quillfen::AI {

class SetTargetPlayer : public Action {
public:
    static void Describe(Engine::TypeBuilder<SetTargetPlayer>& t);

    std::string Target_ID;  ///< Context name to store the player under.

    NodeStates Act(AIController& controller, bool continuing) override;
};

}  // namespace Quillfen::AI
