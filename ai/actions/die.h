#pragma once
// Destroys the NPC's scene object (at the end of the frame).
#include "ai/tree/action.h"

namespace Quillfen::AI {

class Die : public Action {
public:
    static void Describe(Engine::TypeBuilder<Die>& t);


    NodeStates Act(AIController& controller, bool continuing) override;
};

}  // namespace Quillfen::AI
