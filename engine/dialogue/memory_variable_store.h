#pragma once
// A variable store that keeps every variable in memory and nothing else: for
// tools and tests, and for dialogues whose variables need not outlive the run.
#include <string>
#include <utility>
#include <vector>

#include "engine/dialogue/program.h"
#include "engine/dialogue/variable_store.h"

namespace Engine::Dialogue {

class MemoryVariableStore final : public VariableStore {
public:
    static void Describe(TypeBuilder<MemoryVariableStore>& t);

    Value GetValue(const std::string& variableName) override;
    void SetValue(const std::string& variableName, const Value& value) override;
    void Clear() override;
    void ResetToDefaults() override { Clear(); }

private:
    std::vector<std::pair<std::string, Value>> variables;
    TextMap<std::size_t> index;
};

}  // namespace Engine::Dialogue
