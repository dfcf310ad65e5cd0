/*
 * Formats diagnostics for writers, tells whether some of them are errors, and puts them in script
 * order.
 */
#include "engine/dialogue/diagnostic.h"

#include <algorithm>
#include <tuple>

namespace Engine::Dialogue {

std::string CodeName(DiagnosticCode code) { return "D" + std::to_string(static_cast<int>(code)); }

std::string Diagnostic::Text() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
           (severity == Severity::Error ? "error: " : "warning: ") + message + " [" + CodeName(code) + "]";
}

bool HasErrors(const std::vector<Diagnostic>& diagnostics) {
    for (const Diagnostic& d : diagnostics)
        if (d.severity == Diagnostic::Severity::Error) return true;
    return false;
}

void SortByPlace(std::vector<Diagnostic>& diagnostics) {
    std::stable_sort(diagnostics.begin(), diagnostics.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return std::tie(a.file, a.line, a.column) < std::tie(b.file, b.line, b.column);
    });
}

}  // namespace Engine::Dialogue
