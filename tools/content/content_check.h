#pragma once
// Loads every content file of a folder the way the game does and gathers what
// is wrong with each: the manifest, every asset file (".asset" and each kind
// the game has a loader for: pictures, models, fonts, sound banks, behaviour
// trees, dialogue scripts, motion clips), every scene and template built with
// all of the game's types, and the dialogue scripts compiled together against
// the game's functions. Errors a loader logs instead of throwing (a bank's
// broken entry) count as well.
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class TypeRegistry;
}

namespace ContentTool {

/// One thing wrong with one file.
struct Problem {
    std::string file;     ///< Relative to the content folder, '/' separators.
    int line = 0;         ///< 1-based line of the place, 0 when no line is known.
    std::string message;  ///< What is wrong, naming the object and field where there is one.
};

struct CheckReport {
    std::vector<Problem> problems;  ///< In file order, then in the order found.
    int filesChecked = 0;           ///< Files that were loaded (the others are no content the game reads).
};

/// Checks every file under `root` with the types of `types` (the game's, in the tool).
CheckReport CheckContentFolder(const Engine::TypeRegistry& types, const std::filesystem::path& root);

/// "file:line: message" (or "file: message" without a line).
std::string Describe(const Problem& problem);

}  // namespace ContentTool
