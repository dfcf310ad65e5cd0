/*
 * Answers at once and never with Running; a value equal to Threshold, say 20 against 20, is a
 * Failure.
 */
#include "ai/decisions/float_below_treshold.h"

#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void FloatBelowTreshold::Describe(Engine::TypeBuilder<FloatBelowTreshold>& t) {
    t.Base<Decision>();
    t.Field("Threshold", &FloatBelowTreshold::Threshold);
    t.Field("Value", &FloatBelowTreshold::Value);
}

NodeStates FloatBelowTreshold::Evaluate(AIController&, bool) {
    // Keeps Value() from being called when there is no variable to read.
    if (Value.UseVariable && !Value.Variable) return NodeStates::Failure;
    return Value.Value() < Threshold ? NodeStates::Success : NodeStates::Failure;
}

}  // namespace Quillfen::AI
