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
/// Thrown when the error limit is reached: the compiler stops.
struct TooManyErrorsReported {};

/// What the compiler knows of an expression's kind; Unknown for untyped variables and Any results.
enum class StaticType { Unknown, Number, String, Bool, Null };

StaticType StaticTypeOf(ValueKind kind);

struct NodeReference {
    std::uint32_t title = 0;   ///< Text index of the title.
    std::uint32_t file = 0;    ///< Where the reference is written.
    std::uint32_t line = 0;    ///< 1-based.
    std::uint32_t column = 0;  ///< 1-based.
};

/// A non-blank line of a node's body, or a declaration outside nodes.
struct BodyLine {
    std::string_view text;  ///< Without the indentation, comment and trailing blanks.
    int indent = 0;         ///< Columns of indentation (a tab counts as 4).
    int line = 0;
    int column = 0;         ///< Column of the first character of `text`.
};

/// What the compiler knows of a variable the scripts use.
struct VariableInfo {
    StaticType type = StaticType::Unknown;  ///< Unknown for a variable that is only set, never declared.
    std::int32_t declaration = -1;          ///< Index into Program::declarations; -1 when not declared.
    std::string place;                      ///< Where it was declared ("game" for the host's).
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
    TextMap<VariableInfo> variables;        ///< Declared and set variables.
    std::vector<NodeReference> visitedReferences;  ///< visited("...") with a literal title.
    int errors = 0;                         ///< Errors reported so far.

    std::uint32_t Intern(std::string_view text);
    std::uint32_t FunctionSlot(std::string_view name);
    /// Reports; the error after the limit is replaced by a last one saying the compiler stops, and throws.
    void Report(Diagnostic::Severity severity, DiagnosticCode code, int line, int column, std::string message);
    void Error(DiagnosticCode code, int line, int column, std::string message) {
        Report(Diagnostic::Severity::Error, code, line, column, std::move(message));
    }
    void Warn(DiagnosticCode code, int line, int column, std::string message) {
        Report(Diagnostic::Severity::Warning, code, line, column, std::move(message));
    }
    /// Reports and gives up on the statement.
    [[noreturn]] void Fail(DiagnosticCode code, int line, int column, std::string message) {
        Error(code, line, column, std::move(message));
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

/// The variable `token` names, failing when it is neither declared nor set anywhere.
const VariableInfo& UseVariable(CompileContext& ctx, const Token& token, int line);

/// Stack slots an instruction sequence needs at most.
std::uint32_t StackNeed(const std::vector<Instruction>& code);

std::string_view TypeName(StaticType type);

/// The name of `candidates` nearest to `name` when it is near enough to be a
/// likely typing slip; empty otherwise.
std::string_view NearestName(std::string_view name, const std::vector<std::string_view>& candidates);

/// The host's declared variables, then every <<declare>> of every script, then
/// the variables set anywhere; reports wrong declarations.
void CollectDeclarations(CompileContext& ctx, std::span<const SourceFile> sources, const std::vector<bool>& usable);

/// One script file: its nodes, header and body.
void CompileFile(CompileContext& ctx, std::string_view text);

/// The statements of one node's body, ending with the node's end.
void CompileBody(CompileContext& ctx, std::string_view title, const std::vector<BodyLine>& lines,
                 std::vector<Instruction>& out);

/// Resolves jumps and detours to node indices, checks visited titles and detour
/// cycles, and warns of nodes no entry leads to.
void Link(CompileContext& ctx);

}  // namespace Engine::Dialogue
