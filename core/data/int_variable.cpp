/*
 * Exposes both numbers to reflection; OnAfterLoad copies InitialValue over Value, so a loaded
 * Value does not survive it.
 */
#include "core/data/int_variable.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Data {

void IntVariable::Describe(Engine::TypeBuilder<IntVariable>& t) {
    t.Base<Engine::Asset>();
    t.Field("InitialValue", &IntVariable::InitialValue);
    t.Field("Value", &IntVariable::Value);
}

}  // namespace Quillfen::Data
