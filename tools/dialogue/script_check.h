#pragma once
// `check`: compiles scripts together (so jumps between files resolve) against
// the game's functions and prints every diagnostic as file:line:col; given the
// translation tables, a line or option key missing from a language is an error
// at the key's place.
#include <ostream>
#include <string>
#include <vector>

#include "engine/dialogue/compiler.h"

namespace Quillfen::Localization { class TranslationTables; }

namespace DialogueTool {

/// Reads `files` into sources; a file that cannot be read is reported on `errors` and makes it false.
bool ReadScripts(const std::vector<std::string>& files, std::vector<Engine::Dialogue::SourceFile>& sources, std::ostream& errors);

/// Compiles as the game does: the game's seven functions and the speaker endings.
Engine::Dialogue::CompileResult CompileForGame(const std::vector<Engine::Dialogue::SourceFile>& sources);

/// Prints the diagnostics and a summary; 0 without errors, 1 with. With `tables`,
/// every key the scripts use is looked up in each language.
int CheckScripts(const std::vector<std::string>& files, std::ostream& out,
                 const Quillfen::Localization::TranslationTables* tables = nullptr);

}  // namespace DialogueTool
