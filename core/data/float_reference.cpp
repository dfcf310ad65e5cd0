/*
 * Registers by name the two sources and the switch that Value() reads, so reflection can reach
 * them.
 */
#include "core/data/float_reference.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Data {

void FloatReference::Describe(Engine::TypeBuilder<FloatReference>& t) {
    t.Field("Variable", &FloatReference::Variable);
    t.Field("Constant", &FloatReference::Constant);
    t.Field("UseVariable", &FloatReference::UseVariable);
}

}  // namespace Quillfen::Data
