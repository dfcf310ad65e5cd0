#pragma once
// What whoever runs the scripts offers them: the functions scripts may call,
// the commands the presenter and the runner take, and the variables they
// provide. A function has a name, a fixed number of parameters and an
// implementation over script values; it returns nothing, a number or a bool.
// The compiler checks scripts against the library: function names, argument
// counts and parameter kinds where a function declares them, command names,
// and the kinds of declared variables.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogue/program.h"
#include "engine/dialogue/value.h"

namespace Engine::Dialogue {

/// What a function gives back to the script.
enum class ResultKind : std::uint8_t { None, Number, Bool, String };

/// What a parameter expects; Any takes every kind (the implementation reads it as it needs).
enum class ParameterKind : std::uint8_t { Any, Number, String, Bool };

/// The implementation: the arguments in order; its result is ignored for functions that return nothing.
using FunctionBody = std::function<Value(std::span<const Value> arguments)>;

struct Function {
    std::string name;                        ///< As scripts write it.
    int parameterCount = 0;                  ///< Exact number of arguments, 0..16.
    ResultKind result = ResultKind::None;    ///< None: callable only as a statement.
    std::vector<ParameterKind> parameters;   ///< Kinds by position; empty means all Any.
    FunctionBody body;                       ///< Called on the main thread, inside the dialogue's routine.
};

class FunctionLibrary {
public:
    static constexpr int kMaxParameters = 16;  ///< More parameters are refused.

    /// Adds or replaces the function called `name`; false (nothing registered)
    /// for an empty name, a count outside 0..kMaxParameters or a parameters list of another length.
    bool Register(std::string name, int parameterCount, ResultKind result, FunctionBody body,
                  std::vector<ParameterKind> parameters = {});
    /// The function called `name`, or null.
    const Function* Find(std::string_view name) const;
    /// Declares a command the presenter or the runner takes ("camera" for <<camera pan>>);
    /// false for an empty name or one that holds a blank.
    bool DeclareCommand(std::string name);
    /// True when `name` was declared as a command.
    bool HasCommand(std::string_view name) const;
    /// Declares a variable the host provides ("$player_health"), of the kind of `initial`
    /// (number, text or bool); false for a name without "$" or a null or variable-name value.
    bool DeclareVariable(std::string name, Value initial);
    /// Declared commands, then declared variables, in the order of declaration.
    const std::vector<std::string>& Commands() const { return commands; }
    const std::vector<Declaration>& Variables() const { return variables; }
    /// Changes whenever a function is added or replaced or a name is declared, so programs compiled against an older library are rebuilt.
    std::uint64_t Version() const { return version; }
    /// Every function, in the order of first registration.
    const std::vector<Function>& Functions() const { return functions; }

private:
    std::vector<Function> functions;
    TextMap<std::size_t> byName;
    std::vector<std::string> commands;
    std::vector<Declaration> variables;
    std::uint64_t version = 0;
};

}  // namespace Engine::Dialogue
