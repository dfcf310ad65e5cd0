/*
 * Describes the variable store as a component without fields of its own.
 */
#include "engine/dialogue/variable_store.h"

#include "engine/reflect/describe.h"

namespace Engine::Dialogue {

void VariableStore::Describe(TypeBuilder<VariableStore>& t) { t.Base<Component>(); }

}  // namespace Engine::Dialogue
