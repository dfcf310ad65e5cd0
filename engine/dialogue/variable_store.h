#pragma once
// Where a dialogue's variables live. Every read and write of a script variable
// goes through GetValue and SetValue; the store decides what a name means (the
// game binds some names to its own values). Names keep their leading "$".
#include <string>

#include "engine/core/component.h"
#include "engine/dialogue/value.h"

namespace Engine::Dialogue {

class VariableStore : public Component {
public:
    static void Describe(TypeBuilder<VariableStore>& t);

    /// The value of `variableName`; the null value when there is none.
    virtual Value GetValue(const std::string& variableName) = 0;
    virtual void SetValue(const std::string& variableName, const Value& value) = 0;
    /// Forgets the variables the store keeps itself.
    virtual void Clear() = 0;
    /// Back to the state of a new game.
    virtual void ResetToDefaults() = 0;
};

}  // namespace Engine::Dialogue
