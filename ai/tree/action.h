#pragma once
// An action asset that an ActionNode runs for an NPC.
#include "ai/tree/node_states.h"
#include "engine/asset/asset.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::AI {

class AIController;

class Action : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<Action>& t);

    bool AlwaysSucceed = false;  ///< Authored; not consulted by evaluation.

    /// Does (a frame's share of) the action; `continuing` is true when it answered
    /// Running on the previous evaluation of the same branch.
    virtual NodeStates Act(AIController& controller, bool continuing) = 0;
};

}  // namespace Quillfen::AI
