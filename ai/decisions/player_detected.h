#pragma once
// Never holds: NPCs have no senses yet.
#include "ai/tree/decision.h"

namespace Quillfen::AI {

class PlayerDetected : public Decision {
public:
    static void Describe(Engine::TypeBuilder<PlayerDetected>& t);


    NodeStates Evaluate(AIController& controller, bool continuing) override;
};

}  // namespace Quillfen::AI
