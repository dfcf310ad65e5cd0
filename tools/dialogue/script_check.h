#pragma once
// `check`: compiles scripts together (so jumps between files resolve) against
// the game's functions and reserved variables and prints every diagnostic as
// file:line:col, sorted by place; given the translation tables, a line or
// option key missing from a language, and a translation's placeholder the line
// gives no value for, are errors at the key's place.
#include <ostream>
#include <string>
#include <vector>

#include "engine/dialogue/compiler.h"

namespace Quillfen::Localization { class TranslationTables; }

namespace DialogueTool {

/// The scripts `paths` name: files as given, folders as every ".dialogue" file under them, in path order.
std::vector<std::string> ScriptFiles(const std::vector<std::string>& paths);

/// Reads `files` into sources; a file that cannot be read is reported on `errors` and makes it false.
bool ReadScripts(const std::vector<std::string>& files, std::vector<Engine::Dialogue::SourceFile>& sources, std::ostream& errors);

/// Compiles as the game does: the game's seven functions, its nine reserved variables and the speaker endings.
Engine::Dialogue::CompileResult CompileForGame(const std::vector<Engine::Dialogue::SourceFile>& sources);

/// The diagnostics of the keys of `program` against `tables`: missing keys, and
/// placeholders that do not match the values the lines give.
std::vector<Engine::Dialogue::Diagnostic> CheckKeys(const Engine::Dialogue::Program& program,
                                                    const Quillfen::Localization::TranslationTables& tables);

/// Prints the diagnostics and a summary; 0 without errors, 1 with. With `tables`,
/// every key the scripts use is looked up in each language.
int CheckScripts(const std::vector<std::string>& files, std::ostream& out,
                 const Quillfen::Localization::TranslationTables* tables = nullptr);

}  // namespace DialogueTool
