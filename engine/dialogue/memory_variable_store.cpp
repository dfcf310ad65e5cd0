/*
 * Holds the values in a vector and finds them through a map from name to position; a name that was
 * not set reads as null.
 */
#include "engine/dialogue/memory_variable_store.h"

#include "engine/reflect/describe.h"

namespace Engine::Dialogue {

Value MemoryVariableStore::GetValue(const std::string& variableName) {
    auto it = index.find(variableName);
    return it == index.end() ? NullValue() : variables[it->second].second;
}

void MemoryVariableStore::SetValue(const std::string& variableName, const Value& value) {
    if (auto it = index.find(variableName); it != index.end()) {
        variables[it->second].second = value;
        return;
    }
    // Runs before the append, while `size()` is still the position the new entry will take.
    index.emplace(variableName, variables.size());
    variables.emplace_back(variableName, value);
}

void MemoryVariableStore::Clear() {
    variables.clear();
    index.clear();
}

void MemoryVariableStore::Describe(TypeBuilder<MemoryVariableStore>& t) { t.Base<VariableStore>(); }

}  // namespace Engine::Dialogue
