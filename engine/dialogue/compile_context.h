#pragma once
// State shared by the parts of the compiler while one program is built.
// Internal to the compiler.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogue/compiler.h"
#include "engine/dialogue/lexer.h"
#include "engine/dialogue/program.h"

namespace Engine::Dialogue {

/// Thrown once a statement's error has been reported, to give up on that statement.
struct StatementFailed {};

/// What the compiler knows of an expression's kind; Unknown for variables and Any results.
enum class StaticType { Unknown, Number, String, Bool, Null };

struct NodeReference {
    std::uint32_t title = 0;   ///< Text index of the title.
    std::uint32_t file = 0;    ///< Where the reference is written.
    std::uint32_t line = 0;    ///< 1-based.
    std::uint32_t column = 0;  ///< 1-based.
};

struct CompileContext {
    CompileContext(Program& program, std::vector<Diagnostic>& diagnostics, const CompileOptions& options)
        : program(program), diagnostics(diagnostics), options(options) {}

    Program& program;
    std::vector<Diagnostic>& diagnostics;
    const CompileOptions& options;
    std::uint32_t file = 0;                 ///< Index of the script being read.
    TextMap<std::uint32_t> textIndex;       ///< Interned texts.
    TextMap<std::uint32_t> functionIndex;   ///< Function slots by name.
    std::vector<NodeReference> visitedReferences;  ///< visited("...") with a literal title.

    std::uint32_t Intern(std::string_view text);
    std::uint32_t FunctionSlot(std::string_view name);
    void Report(Diagnostic::Severity severity, int line, int column, std::string message);
    void Error(int line, int column, std::string message) { Report(Diagnostic::Severity::Error, line, column, std::move(message)); }
    /// Reports and gives up on the statement.
    [[noreturn]] void Fail(int line, int column, std::string message) {
        Error(line, column, std::move(message));
        throw StatementFailed{};
    }
};

/// Compiles the expression starting at tokens[pos] into `out`, leaving pos on
/// the first token after it. Reports (and throws StatementFailed) on errors.
/// `depth` is the nesting already used by the enclosing statement.
StaticType CompileExpression(CompileContext& ctx, const std::vector<Token>& tokens, std::size_t& pos, int line,
                             int depth, std::vector<Instruction>& out);

/// A call argument written without parentheses in a statement ("<<wait 2>>"):
/// a literal, a variable, a call, a parenthesised expression, optionally negated.
StaticType CompileTerm(CompileContext& ctx, const std::vector<Token>& tokens, std::size_t& pos, int line, int depth,
                       std::vector<Instruction>& out);

/// Checks a call's arguments against the function and emits the call.
void EmitCall(CompileContext& ctx, std::string_view name, const std::vector<StaticType>& arguments, bool keepResult,
              int line, int column, std::vector<Instruction>& out, StaticType* result);

/// Stack slots an instruction sequence needs at most.
std::uint32_t StackNeed(const std::vector<Instruction>& code);

std::string_view TypeName(StaticType type);

}  // namespace Engine::Dialogue
