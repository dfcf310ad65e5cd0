/*
 * Exposes both texts to reflection; OnAfterLoad copies InitialValue over Value, so a text loaded
 * into Value is replaced.
 */
#include "core/data/string_variable.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Data {

void StringVariable::Describe(Engine::TypeBuilder<StringVariable>& t) {
    t.Base<Engine::Asset>();
    t.Field("InitialValue", &StringVariable::InitialValue);
    t.Field("Value", &StringVariable::Value);
}

}  // namespace Quillfen::Data
