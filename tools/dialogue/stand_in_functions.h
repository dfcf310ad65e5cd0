#pragma once
// The game's script functions for playing outside the game: each says in the
// terminal what the game would do, and a pretend bag answers the inventory
// questions.
#include <map>
#include <ostream>

#include "engine/dialogue/function_library.h"

namespace DialogueTool {

class StandInFunctions {
public:
    explicit StandInFunctions(std::ostream& out) : out(out) {}
    /// Registers the seven game functions with stand-in effects.
    void RegisterInto(Engine::Dialogue::FunctionLibrary& library);

private:
    std::ostream& out;
    std::map<int, int> bag;  ///< Item number to count.
    int slotLimit = 6;       ///< Slots of the pretend bag.
};

}  // namespace DialogueTool
