// Variables: the host's declarations, every <<declare $name = value>> of every
// script (in a node or outside any), and the variables scripts set, all read
// before any node is compiled, so a use may come before its declaration.
#include <algorithm>
#include <limits>

#include "engine/dialogue/compile_context.h"
#include "engine/dialogue/function_library.h"
#include "engine/dialogue/source_text.h"

namespace Engine::Dialogue {

namespace {

/// Most declarations a program holds (instructions keep the index in 16 bits).
constexpr std::size_t kMaxDeclarations = std::numeric_limits<std::uint16_t>::max() - 1;

// Scans scripts line by line, without regard to nodes. Declarations go straight into the context;
// names that are merely set are gathered in a list, which CollectDeclarations merges afterwards.
class DeclarationReader {
public:
    explicit DeclarationReader(CompileContext& ctx) : ctx(ctx) {}

    // Runs before the scripts are read, so a script that declares one of the game's variables
    // again gets the duplicate error.
    void Host() {
        if (!ctx.options.library) return;
        for (const Declaration& d : ctx.options.library->Variables()) Add(d.name, d.initial, "declared by the game");
    }

    /// Every declaration of one file; the variables it sets go to `sets`.
    void File(std::string_view text, std::vector<std::pair<std::string, int>>& sets) {
        LineReader reader(text);
        while (reader.Next()) {
            const std::string_view t = Trim(WithoutComment(reader.Current()));
            // A command counts here when it opens the line, after any indentation; one that
            // follows other text on the line is not picked up.
            if (!t.starts_with("<<")) continue;
            const std::string_view word = FirstWord(Trim(t.substr(2)));
            if (word != "declare" && word != "set") continue;
            // `t` is a view into the current line, so the distance between the two pointers is its
            // offset: after three blanks the offset is 3 and the column 4.
            const BodyLine l{t, 0, reader.Number(), 1 + static_cast<int>(t.data() - reader.Current().data())};
            try {
                // A failed statement ends at the catch below and reading goes on with the next
                // line. TooManyErrorsReported is not caught here, so it still stops the compiler.
                if (word == "declare") Declare(l);
                else SetName(l, sets);
            } catch (const StatementFailed&) {
            }
        }
    }

private:
    std::vector<Token> Tokens(const BodyLine& l) {
        const std::size_t close = FindClose(l.text, 0);
        if (close == std::string_view::npos) throw StatementFailed{};  // reported where the line is read
        std::vector<Token> tokens;
        // Cuts out what lies between the brackets: in "<<declare $a = 1>>" the close is at 16, so
        // 14 characters are taken from offset 2. The column moves on by the same 2, so errors
        // point into the original line.
        if (auto error = Tokenize(l.text.substr(2, close - 2), l.column + 2, tokens))
            ctx.Fail(DiagnosticCode::BadToken, l.line, error->column, error->message);
        return tokens;
    }

    void SetName(const BodyLine& l, std::vector<std::pair<std::string, int>>& sets) {
        // Malformed sets are reported where the node is compiled.
        const std::size_t close = FindClose(l.text, 0);
        std::vector<Token> tokens;
        if (close == std::string_view::npos || Tokenize(l.text.substr(2, close - 2), l.column + 2, tokens)) return;
        // Token 0 is the word "set" itself. A lone "set" has the End token at index 1, so the
        // lookup stays in range and adds nothing.
        if (tokens[1].kind == TokenKind::Variable) sets.emplace_back(tokens[1].text, static_cast<int>(ctx.file));
    }

    /// A literal value: a number (perhaps negated), a text, true or false.
    Value Literal(const BodyLine& l, const std::vector<Token>& tokens, std::size_t& pos) {
        const Token& t = tokens[pos++];
        // A negated number uses up two tokens; a minus before anything else falls through to the
        // error below.
        if (t.kind == TokenKind::Minus && tokens[pos].kind == TokenKind::Number) return Value(-tokens[pos++].number);
        if (t.kind == TokenKind::Number) return Value(t.number);
        if (t.kind == TokenKind::String) return Value(t.text);
        if (t.kind == TokenKind::Identifier && (t.text == "true" || t.text == "false")) return Value(t.text == "true");
        ctx.Fail(DiagnosticCode::BadDeclaration, l.line, t.column,
                 "a declaration's value must be a number, a text, true or false (it gives the variable its kind), found " +
                     std::string(TokenName(t.kind)));
    }

    // Expects fixed places: the word at 0, the variable at 1, "=" or "to" at 2 and the value from
    // 3. For "declare $gold = -5" the value takes tokens 3 and 4, and End must be at 5. The
    // variable is added after the checks, so a failed line leaves no trace in the tables.
    void Declare(const BodyLine& l) {
        const std::vector<Token> tokens = Tokens(l);
        const Token& name = tokens[1];
        if (name.kind != TokenKind::Variable)
            ctx.Fail(DiagnosticCode::Syntax, l.line, name.column, "expected a variable after 'declare', found " + std::string(TokenName(name.kind)));
        const bool to = tokens[2].kind == TokenKind::Identifier && tokens[2].text == "to";
        if (!to && tokens[2].kind != TokenKind::Assign)
            ctx.Fail(DiagnosticCode::Syntax, l.line, tokens[2].column, "expected '=' after the variable, then its first value");
        std::size_t pos = 3;
        Value initial = Literal(l, tokens, pos);
        // Catches values such as "1 + 2", where Literal stops after the 1 and leaves the rest
        // unread.
        if (tokens[pos].kind != TokenKind::End)
            ctx.Fail(DiagnosticCode::BadDeclaration, l.line, tokens[pos].column,
                     "a declaration's value must be a single value, not an expression");
        // While the files are read, the table holds declarations alone, since set names are merged
        // later. An earlier "set" of the same name therefore doesn't count as a duplicate.
        if (auto it = ctx.variables.find(name.text); it != ctx.variables.end())
            ctx.Fail(DiagnosticCode::DuplicateDeclaration, l.line, name.column,
                     "variable '" + name.text + "' is declared twice (first " + it->second.place + ")");
        // The limit works out at 65534, so the last index handed out to a script's declaration is
        // 65533.
        if (ctx.program.declarations.size() >= kMaxDeclarations)
            ctx.Fail(DiagnosticCode::TooLarge, l.line, name.column, "too many declared variables (the limit is " +
                                                                        std::to_string(kMaxDeclarations) + ")");
        Add(name.text, std::move(initial), "at " + ctx.program.files[ctx.file] + ":" + std::to_string(l.line));
    }

    void Add(const std::string& name, Value initial, std::string place) {
        VariableInfo info;
        info.type = StaticTypeOf(initial.Kind());
        // The index is the size before the push below, so this must be read first; it ties the
        // variable to its entry in the program.
        info.declaration = static_cast<std::int32_t>(ctx.program.declarations.size());
        info.place = std::move(place);
        ctx.variables.insert_or_assign(name, std::move(info));
        ctx.program.declarations.push_back({name, std::move(initial)});
    }

    CompileContext& ctx;
};

}  // namespace

void CollectDeclarations(CompileContext& ctx, std::span<const SourceFile> sources, const std::vector<bool>& usable) {
    DeclarationReader reader(ctx);
    reader.Host();
    std::vector<std::pair<std::string, int>> sets;
    for (std::size_t f = 0; f < sources.size(); ++f) {
        if (!usable[f]) continue;
        // Report takes the file name from this index, so it must be set before the file is read.
        ctx.file = static_cast<std::uint32_t>(f);
        reader.File(sources[f].text, sets);
    }
    // Merged once all files are read, so a declaration wins over a "set" wherever either is
    // written. A name set several times is entered once, with an unknown type and no declaration.
    for (const auto& [name, file] : sets)
        if (!ctx.variables.contains(name)) ctx.variables.emplace(name, VariableInfo{StaticType::Unknown, -1, "set"});
}

// Relies on CollectDeclarations having filled the table. An unknown name ends in Fail, which
// throws, so there is no return after it.
const VariableInfo& UseVariable(CompileContext& ctx, const Token& token, int line) {
    if (auto it = ctx.variables.find(token.text); it != ctx.variables.end()) return it->second;
    std::vector<std::string_view> names;
    for (const auto& [name, info] : ctx.variables) names.push_back(name);
    // Sorted so that the suggestion doesn't depend on the order in which the map yields its names.
    std::sort(names.begin(), names.end());
    const std::string_view near = NearestName(token.text, names);
    ctx.Fail(DiagnosticCode::UndeclaredVariable, line, token.column,
             "variable '" + token.text + "' is never declared nor set" +
                 (near.empty() ? " (declare it: <<declare " + token.text + " = 0>>)" : " (did you mean '" + std::string(near) + "'?)"));
}

}  // namespace Engine::Dialogue
