#pragma once
// What the compiler reports: an error or a warning at a place in a script,
// with a stable code that the writers' doc explains
// (docs/dialogue-language.md, "What the checker reports").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Dialogue {

/// Stable codes: a code keeps its number and meaning when messages are reworded.
/// The hundreds group them: 1 files and nodes, 2 statements, 3 names, 4 values
/// and variables, 5 translations.
enum class DiagnosticCode : std::uint16_t {
    BadHeaderLine = 101,      ///< A header line without 'key: value'.
    HeaderWithoutBody = 102,  ///< A header not followed by '---'.
    Unterminated = 103,       ///< A node without '==='.
    NoTitle = 104,            ///< A node without 'title:'.
    BadTitle = 105,           ///< A title with characters titles cannot hold.
    DuplicateTitle = 106,     ///< A title used twice.
    UnknownHeader = 107,      ///< A header other than title and tags (warning).
    NoSpeakerEnding = 108,    ///< A title without a speaker ending (warning).
    TooLarge = 109,           ///< A script over the size limit.
    BadEncoding = 110,        ///< Bytes that are not UTF-8.
    TooManyErrors = 111,      ///< The compiler stopped after this many errors.
    UnclosedCommand = 201,    ///< '<<' without '>>'.
    TextAfterCommand = 202,   ///< Text after '>>'.
    Syntax = 203,             ///< A statement or expression that does not read.
    BadToken = 204,           ///< A malformed number, text, name or character.
    CommandInLine = 205,      ///< '<<' inside a line.
    BadOption = 206,          ///< An option without a key, or with something other than its marks.
    UnclosedIf = 207,         ///< '<<if>>' without '<<endif>>'.
    StrayClause = 208,        ///< '<<elseif>>', '<<else>>' or '<<endif>>' without '<<if>>'.
    ClauseAfterElse = 209,    ///< '<<elseif>>' or '<<else>>' after '<<else>>'.
    TooDeep = 210,            ///< Nesting beyond the limit.
    UnknownCommand = 211,     ///< A command no one declared.
    BadPlaceholder = 212,     ///< A line's values written wrong, or a name given twice.
    UnknownNode = 301,        ///< A jump or detour to a node that does not exist.
    UnknownVisited = 302,     ///< visited() of a node that does not exist.
    UnknownFunction = 303,    ///< A call of a function no one registered.
    ArgumentCount = 304,      ///< A call with the wrong number of arguments.
    NoResult = 305,           ///< A function that returns nothing used as a value.
    DetourCycle = 306,        ///< Detours that lead back to themselves on every path.
    Unreachable = 307,        ///< A node no start leads to (warning).
    TypeMismatch = 401,       ///< Values of kinds that cannot go together.
    UndeclaredVariable = 402, ///< A variable read that is never declared nor set.
    DuplicateDeclaration = 404,  ///< A variable declared twice.
    BadDeclaration = 405,     ///< A declaration whose value is not a literal.
    MissingTranslation = 501, ///< A key missing from a translation table.
    UnknownPlaceholder = 502, ///< A translation's placeholder the line gives no value for.
    UnusedValue = 503,        ///< A line's value that a translation does not show (warning).
};

/// "D401": the code as messages and the writers' doc show it.
std::string CodeName(DiagnosticCode code);

struct Diagnostic {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;  ///< Errors keep the scripts from running; warnings do not.
    DiagnosticCode code = DiagnosticCode::Syntax;  ///< What kind of problem it is.
    std::string file;                     ///< The script's name as given to the compiler.
    int line = 0;                         ///< 1-based line.
    int column = 0;                       ///< 1-based column (bytes; tabs count as one column).
    std::string message;                  ///< What is wrong, in the writer's terms.

    /// "file:line:col: error: message [D203]" (or "warning").
    std::string Text() const;
};

/// True when some diagnostic is an error.
bool HasErrors(const std::vector<Diagnostic>& diagnostics);

/// Orders by file, line and column; diagnostics at one place keep their order.
void SortByPlace(std::vector<Diagnostic>& diagnostics);

}  // namespace Engine::Dialogue
