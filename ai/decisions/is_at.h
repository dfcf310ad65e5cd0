#pragma once
// Holds while the scene object under Target_ID is strictly within Radius of the NPC.
#include <string>

#include "ai/tree/decision.h"

namespace Quillfen::AI {

class IsAt : public Decision {
public:
    static void Describe(Engine::TypeBuilder<IsAt>& t);

    std::string Target_ID;  ///< Context name of the object (anything else fails).
    float Radius = 0;       ///< World units, straight line; 0 never holds.

    NodeStates Evaluate(AIController& controller, bool continuing) override;
};

}  // namespace Quillfen::AI
