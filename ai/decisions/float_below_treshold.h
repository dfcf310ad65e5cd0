#pragma once
// Holds while a value is strictly below a threshold.
#include "ai/tree/decision.h"
#include "core/data/float_reference.h"

namespace Quillfen::AI {

class FloatBelowTreshold : public Decision {
public:
    static void Describe(Engine::TypeBuilder<FloatBelowTreshold>& t);

    float Threshold = 0;     ///< The bound the value must stay under.
    Data::FloatReference Value;  ///< The value compared; Failure when it names a missing asset.

    NodeStates Evaluate(AIController& controller, bool continuing) override;
};

}  // namespace Quillfen::AI
