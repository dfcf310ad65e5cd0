// Scripts to program: every file's encoding and size, the declarations across
// all files, the nodes of each file, then the checks across nodes.
#include "engine/dialogue/compiler.h"

#include <algorithm>

#include "engine/dialogue/compile_context.h"
#include "engine/dialogue/source_text.h"

namespace Engine::Dialogue {

// Equal texts share one index. Texts are appended at the end, so the index is the size before the
// push and remains valid as more are added.
std::uint32_t CompileContext::Intern(std::string_view text) {
    if (auto it = textIndex.find(text); it != textIndex.end()) return it->second;
    const auto index = static_cast<std::uint32_t>(program.texts.size());
    program.texts.push_back(std::make_shared<const std::string>(text));
    textIndex.emplace(std::string(text), index);
    return index;
}

// Gives a name its slot on first use, without checking here that such a function exists.
std::uint32_t CompileContext::FunctionSlot(std::string_view name) {
    if (auto it = functionIndex.find(name); it != functionIndex.end()) return it->second;
    const auto index = static_cast<std::uint32_t>(program.functions.size());
    program.functions.emplace_back(name);
    functionIndex.emplace(std::string(name), index);
    return index;
}

// With `maxErrors` at 100, the first 100 errors are recorded and the 101st becomes the closing
// message and throws. Warnings are not counted.
void CompileContext::Report(Diagnostic::Severity severity, DiagnosticCode code, int line, int column, std::string message) {
    if (severity == Diagnostic::Severity::Error && ++errors > options.maxErrors) {
        diagnostics.push_back({severity, DiagnosticCode::TooManyErrors, program.files[file], line, column,
                               "too many errors (" + std::to_string(options.maxErrors) + "): the check stops here"});
        throw TooManyErrorsReported{};
    }
    diagnostics.push_back({severity, code, program.files[file], line, column, std::move(message)});
}

namespace {

/// False, with the error reported, for a script that is too large or not UTF-8.
bool Readable(CompileContext& ctx, const SourceFile& source) {
    if (source.text.size() > ctx.options.maxSourceBytes) {
        ctx.Error(DiagnosticCode::TooLarge, 1, 1, "script is too large: " + std::to_string(source.text.size()) +
                                                      " bytes (the limit is " + std::to_string(ctx.options.maxSourceBytes) + ")");
        return false;
    }
    const std::size_t bad = FirstInvalidUtf8(source.text);
    if (bad == std::string::npos) return true;
    const std::size_t newline = bad == 0 ? std::string::npos : source.text.rfind('\n', bad - 1);
    const std::size_t column = bad - (newline == std::string::npos ? 0 : newline + 1);
    const int line = 1 + static_cast<int>(std::count(source.text.begin(), source.text.begin() + static_cast<std::ptrdiff_t>(bad), '\n'));
    static constexpr char hex[] = "0123456789ABCDEF";
    // Unsigned, so that both halves index `hex` within 0 to 15; a plain char may be negative.
    const auto byte = static_cast<unsigned char>(source.text[bad]);
    ctx.Error(DiagnosticCode::BadEncoding, line, static_cast<int>(column) + 1,
              std::string("the script is not UTF-8: byte 0x") + hex[byte >> 4] + hex[byte & 15] +
                  " does not begin a character here (save the file as UTF-8)");
    return false;
}

void CompileAll(CompileContext& ctx, std::span<const SourceFile> sources) {
    Program& program = ctx.program;
    std::vector<bool> usable;
    for (const SourceFile& source : sources) {
        ctx.file = static_cast<std::uint32_t>(program.files.size());
        // Unreadable scripts are entered too, which keeps file indices equal to source indices.
        // The name must be there before Readable runs, as Report looks it up.
        program.files.push_back(source.name);
        usable.push_back(Readable(ctx, source));
    }
    // Covers all usable files before any node is compiled, so a script may use a variable that a
    // later script declares.
    CollectDeclarations(ctx, sources, usable);
    for (std::size_t f = 0; f < sources.size(); ++f) {
        if (!usable[f]) continue;
        ctx.file = static_cast<std::uint32_t>(f);
        CompileFile(ctx, sources[f].text);
    }
    // Comes last because a jump may name a node in a file compiled after it.
    Link(ctx);
}

}  // namespace

CompileResult Compile(std::span<const SourceFile> sources, const CompileOptions& options) {
    CompileResult result;
    auto program = std::make_shared<Program>();
    CompileOptions bounded = options;
    // Holds the caller's values within range: a depth of 0 becomes 1 and 1000 becomes 256, which
    // bounds the compiler's recursion.
    bounded.maxDepth = std::clamp(options.maxDepth, 1, 256);
    bounded.maxErrors = std::clamp(options.maxErrors, 1, 10000);
    CompileContext ctx(*program, result.diagnostics, bounded);
    try {
        CompileAll(ctx, sources);
    } catch (const TooManyErrorsReported&) {
        // The last diagnostic says so; the program is not made.
    }
    program->maxStack = StackNeed(program->code);
    SortByPlace(result.diagnostics);
    // Also covers the early stop, whose closing diagnostic is an error, so a partly built program
    // is dropped here.
    if (!HasErrors(result.diagnostics)) result.program = std::move(program);
    return result;
}

}  // namespace Engine::Dialogue
