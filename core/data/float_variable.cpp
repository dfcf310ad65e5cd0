/*
 * Registers the asset base, then both the authored start value and the run-time value, by name.
 */
#include "core/data/float_variable.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Data {

void FloatVariable::Describe(Engine::TypeBuilder<FloatVariable>& t) {
    t.Base<Engine::Asset>();
    t.Field("InitialValue", &FloatVariable::InitialValue);
    t.Field("Value", &FloatVariable::Value);
}

}  // namespace Quillfen::Data
