/*
 * Checks and stores what scripts may use, in the order it was first registered. byName holds
 * positions in `functions`; nothing is ever removed, so they stay valid. Each accepted call raises
 * version, even one that repeats a known command, and a refused call changes nothing.
 */
#include "engine/dialogue/function_library.h"

namespace Engine::Dialogue {

bool FunctionLibrary::Register(std::string name, int parameterCount, ResultKind result, FunctionBody body,
                               std::vector<ParameterKind> parameters) {
    if (name.empty() || parameterCount < 0 || parameterCount > kMaxParameters) return false;
    if (!parameters.empty() && static_cast<int>(parameters.size()) != parameterCount) return false;
    // `name` is copied, not moved, because the lookup and the new byName entry below still need
    // it.
    Function f{name, parameterCount, result, std::move(parameters), std::move(body)};
    ++version;
    if (auto it = byName.find(name); it != byName.end()) {
        // Replaced in place, so the function keeps its position and byName needs no change.
        functions[it->second] = std::move(f);
        return true;
    }
    byName.emplace(name, functions.size());
    functions.push_back(std::move(f));
    return true;
}

// The pointer leads into the vector, so registering a new function may invalidate it.
const Function* FunctionLibrary::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &functions[it->second];
}

bool FunctionLibrary::DeclareCommand(std::string name) {
    if (name.empty() || name.find_first_of(" \t") != std::string::npos) return false;
    if (!HasCommand(name)) commands.push_back(std::move(name));
    ++version;
    return true;
}

bool FunctionLibrary::HasCommand(std::string_view name) const {
    for (const std::string& c : commands)
        if (c == name) return true;
    return false;
}

bool FunctionLibrary::DeclareVariable(std::string name, Value initial) {
    const ValueKind kind = initial.Kind();
    // The length test refuses a bare "$" and also guards name[0].
    if (name.size() < 2 || name[0] != '$' || kind == ValueKind::Null || kind == ValueKind::Variable) return false;
    for (Declaration& d : variables)
        if (d.name == name) {
            d.initial = std::move(initial);
            ++version;
            return true;
        }
    variables.push_back({std::move(name), std::move(initial)});
    ++version;
    return true;
}

}  // namespace Engine::Dialogue
