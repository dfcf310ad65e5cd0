#pragma once
// Turns dialogue scripts into a checked program. docs/dialogue-language.md is
// the language as writers see it. Every problem is reported as a diagnostic at
// file:line:col with a stable code; a program is produced only when there is
// no error. Deep nesting, huge inputs and bytes that are not UTF-8 end in an
// error, never in a stack overflow or a hang; after maxErrors errors the
// compiler stops rather than drown the one that matters.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/dialogue/diagnostic.h"
#include "engine/dialogue/program.h"

namespace Engine::Dialogue {

class FunctionLibrary;

/// One script: its name (used in diagnostics) and its text.
struct SourceFile {
    std::string name;  ///< Shown in diagnostics, e.g. "dialogue/Farmer.dialogue".
    std::string text;  ///< UTF-8; lines end in "\n" or "\r\n".
};

struct CompileOptions {
    /// Functions, commands and variables the scripts are checked against; null accepts only the built-in ones.
    const FunctionLibrary* library = nullptr;
    /// Node titles that end in none of these get a warning; empty turns the check off.
    std::vector<std::string> speakerEndings;
    std::size_t maxSourceBytes = 4u << 20;  ///< A larger script is refused (bytes).
    int maxDepth = 64;                      ///< Deepest nesting of blocks, options and parentheses, 1..256.
    int maxErrors = 100;                    ///< The compiler stops after this many errors, 1..10000.
};

struct CompileResult {
    std::shared_ptr<const Program> program;  ///< Null when there are errors.
    std::vector<Diagnostic> diagnostics;     ///< Sorted by file, line and column.
};

CompileResult Compile(std::span<const SourceFile> sources, const CompileOptions& options);

}  // namespace Engine::Dialogue
