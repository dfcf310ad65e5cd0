#pragma once
// A value a line gives its translation: "key {count = $apples}" gives the
// placeholder "{count}" of the translated text the value of $apples.
#include <string_view>

#include "engine/dialogue/value.h"

namespace Engine::Dialogue {

struct LineValue {
    std::string_view Name;  ///< As the script names it ("count"); lives as long as the program.
    Dialogue::Value Value;  ///< Computed when the line is reached.
};

}  // namespace Engine::Dialogue
