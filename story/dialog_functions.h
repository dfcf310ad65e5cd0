#pragma once
// The functions the game gives dialogue scripts: names, parameters and
// results. The runner registers them with their effects; the writers' tool
// registers them with stand-ins, so scripts are checked against the same list.
#include <array>
#include <string_view>
#include <vector>

#include "engine/dialogue/function_library.h"

namespace Quillfen::Story {

struct DialogFunction {
    std::string_view name;                                   ///< As scripts write it.
    Engine::Dialogue::ResultKind result;                     ///< None, Number or Bool.
    std::vector<Engine::Dialogue::ParameterKind> parameters; ///< One entry per parameter.
};

/// The seven functions, in the order they are registered.
const std::array<DialogFunction, 7>& DialogFunctions();

/// Declares the nine names the variable storage binds to the survival values
/// and the traits, as numbers, so scripts use them without declaring them.
void DeclareReservedVariables(Engine::Dialogue::FunctionLibrary& library);

/// The 32-bit int toward zero of a script number; NaN gives 0 and numbers
/// outside the int range the nearest end of it.
int TruncatedInt(float number);

}  // namespace Quillfen::Story
