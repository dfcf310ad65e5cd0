/*
 * Gives dialogue scripts a fixed vocabulary: a table of function signatures and a set of
 * predeclared variables, plus the conversion that brings script numbers, which are floats, into
 * int range.
 */
#include "story/dialog_functions.h"

#include <cmath>
#include <limits>

#include "story/marrowdale_variable_storage.h"

namespace Quillfen::Story {

using Engine::Dialogue::ParameterKind;
using Engine::Dialogue::ResultKind;

const std::array<DialogFunction, 7>& DialogFunctions() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // between calls.
    static const std::array<DialogFunction, 7> functions = {{
        {"event", ResultKind::None, {ParameterKind::String}},
        {"inventory_add", ResultKind::None, {ParameterKind::Number, ParameterKind::Number}},
        {"inventory_count", ResultKind::Number, {ParameterKind::Number}},
        {"inventory_remove", ResultKind::None, {ParameterKind::Number}},
        {"inventory_is_full", ResultKind::Bool, {ParameterKind::Any}},
        {"wait", ResultKind::None, {ParameterKind::Number}},
        {"speech", ResultKind::None, {ParameterKind::String, ParameterKind::String, ParameterKind::Number}},
    }};
    return functions;
}

void DeclareReservedVariables(Engine::Dialogue::FunctionLibrary& library) {
    using S = MarrowdaleVariableStorage;
    for (const char* name : {S::kReservedValPlayerHealth, S::kReservedValPlayerMorale, S::kReservedValPlayerStamina,
                             S::kReservedValKidHealth, S::kReservedValKidMoral, S::kReservedValKidStamina,
                             S::kReservedValKidAggressive, S::kReservedValKidAnalytical, S::kReservedValKidPlayful})
        library.DeclareVariable(name, Engine::Dialogue::Value(0.0f));
}

int TruncatedInt(float number) {
    if (std::isnan(number)) return 0;
    // As a float this limit rounds up to 2147483648, one past the largest int, so equality has to
    // be caught here too. The next float below, 2147483520, reaches the cast and converts exactly;
    // -3.7 becomes -3.
    if (number >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (number <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

}  // namespace Quillfen::Story
