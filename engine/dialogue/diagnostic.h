#pragma once
// What the compiler reports: an error or a warning at a place in a script.
#include <string>
#include <vector>

namespace Engine::Dialogue {

struct Diagnostic {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;  ///< Errors keep the scripts from running; warnings do not.
    std::string file;                     ///< The script's name as given to the compiler.
    int line = 0;                         ///< 1-based line.
    int column = 0;                       ///< 1-based column (tabs count as one column).
    std::string message;                  ///< What is wrong, in the writer's terms.

    /// "file:line:col: error: message" (or "warning").
    std::string Text() const;
};

/// True when some diagnostic is an error.
bool HasErrors(const std::vector<Diagnostic>& diagnostics);

}  // namespace Engine::Dialogue
