/*
 * Words each ArgKind to follow "takes" in the messages about wired calls; a value outside the enum
 * gives "?".
 */
#include "engine/reflect/argument.h"

namespace Engine {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "nothing";
        case ArgKind::Bool: return "a bool";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::Text: return "a text";
        case ArgKind::Object: return "a reference";
    }
    return "?";
}

}  // namespace Engine
