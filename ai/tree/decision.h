#pragma once
// A condition asset that a node checks before it runs.
#include "ai/tree/node_states.h"
#include "engine/asset/asset.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::AI {

class AIController;

class Decision : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<Decision>& t);

    bool Invert = false;              ///< Authored; not consulted by evaluation.
    Abort AbortTarget = Abort::None;  ///< Authored; not consulted by evaluation.

    /// Success when the condition holds for `controller`'s NPC, Failure otherwise.
    virtual NodeStates Evaluate(AIController& controller, bool continuing) = 0;
};

}  // namespace Quillfen::AI
