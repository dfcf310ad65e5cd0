#pragma once
// `play`: plays a compiled program in the terminal, one step at a time. Lines
// are shown with their speaker; option sets are numbered from 1 and a number
// read from `in` chooses; commands and game functions are shown in brackets.
#include <istream>
#include <ostream>
#include <string>

#include "engine/dialogue/program.h"

namespace DialogueTool {

/// Plays `program` from `start`; 0 when the dialogue ran to its end, 1 when it could not start or input ran out.
int PlayInTerminal(std::shared_ptr<const Engine::Dialogue::Program> program, const std::string& start, std::istream& in,
                   std::ostream& out);

}  // namespace DialogueTool
