#pragma once
// The one constant argument a wired call may carry.
#include <string>
#include <variant>

#include "engine/core/ref.h"

namespace Engine {

enum class ArgKind { None, Bool, Int, Float, Text, Object };

/// A constant argument: nothing, a bool, an int, a float, a text or a reference.
using Argument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

const char* ArgKindName(ArgKind kind);  ///< "nothing", "a bool", "an int", ...

}  // namespace Engine
