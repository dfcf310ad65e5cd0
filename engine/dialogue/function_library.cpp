/*
 * Stores functions in registration order with a name-to-position map beside them, which Register
 * keeps in step and Find reads.
 */
#include "engine/dialogue/function_library.h"

namespace Engine::Dialogue {

bool FunctionLibrary::Register(std::string name, int parameterCount, ResultKind result, FunctionBody body,
                               std::vector<ParameterKind> parameters) {
    if (name.empty() || parameterCount < 0 || parameterCount > kMaxParameters) return false;
    if (!parameters.empty() && static_cast<int>(parameters.size()) != parameterCount) return false;
    Function f{name, parameterCount, result, std::move(parameters), std::move(body)};
    ++version;
    if (auto it = byName.find(name); it != byName.end()) {
        // Replacing in place keeps the function's position, so the map entry stays right.
        functions[it->second] = std::move(f);
        return true;
    }
    byName.emplace(name, functions.size());
    functions.push_back(std::move(f));
    return true;
}

const Function* FunctionLibrary::Find(std::string_view name) const {
    auto it = byName.find(name);
    // The pointer goes stale once a later Register makes the vector reallocate.
    return it == byName.end() ? nullptr : &functions[it->second];
}

}  // namespace Engine::Dialogue
