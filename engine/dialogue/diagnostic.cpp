/*
 * Formats a diagnostic as one line of text and scans a list for the first error, so a list holding
 * only warnings, or nothing, passes.
 */
#include "engine/dialogue/diagnostic.h"

namespace Engine::Dialogue {

std::string Diagnostic::Text() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
           (severity == Severity::Error ? "error: " : "warning: ") + message;
}

bool HasErrors(const std::vector<Diagnostic>& diagnostics) {
    for (const Diagnostic& d : diagnostics)
        if (d.severity == Diagnostic::Severity::Error) return true;
    return false;
}

}  // namespace Engine::Dialogue
