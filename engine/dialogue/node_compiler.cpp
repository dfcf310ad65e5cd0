// A node's body: lines (with their values), commands, conditions and option
// sets, compiled into code with relative jumps.
#include <algorithm>
#include <array>

#include "engine/dialogue/compile_context.h"
#include "engine/dialogue/function_library.h"
#include "engine/dialogue/source_text.h"

namespace Engine::Dialogue {

namespace {

// Compiles a node by recursive descent over its lines, with one shared cursor that each statement
// moves past what it has read. Blocks end by indentation or at a clause line, which is left unread
// for the enclosing <<if>>. Jumps are stored as distances from the jumping instruction, so option
// tests and bodies can be compiled into buffers of their own and copied into place later. A failed
// statement unwinds to the nearest block or option group, which skips its remaining lines and goes
// on, so one pass can report several errors.
constexpr std::array<std::string_view, 9> kStatementWords = {"set", "if", "elseif", "else", "endif",
                                                            "jump", "detour", "stop", "declare"};

/// "elseif", "else", "endif" or "if" when the line is such a command, else empty.
std::string_view BlockWord(const BodyLine& l) {
    if (!l.text.starts_with("<<")) return {};
    std::string_view word = FirstWord(Trim(l.text.substr(2)));
    return (word == "if" || word == "elseif" || word == "else" || word == "endif") ? word : std::string_view();
}

// An <<if>> starts a statement of its own, so it must not count as a clause, or Block would stop
// in front of it.
std::string_view ClauseWord(const BodyLine& l) {
    const std::string_view word = BlockWord(l);
    return word == "if" ? std::string_view() : word;
}

// The returned reference is good only until `out` grows again, so callers fill in the operands
// before emitting anything else.
Instruction& Emit(std::vector<Instruction>& out, Op op, int line, int column) {
    Instruction i;
    i.op = op;
    i.line = static_cast<std::uint32_t>(line);
    i.column = static_cast<std::uint32_t>(column);
    out.push_back(i);
    return out.back();
}

class NodeCompiler {
public:
    NodeCompiler(CompileContext& ctx, std::string_view title, const std::vector<BodyLine>& lines)
        : ctx(ctx), title(title), lines(lines) {}

    void Compile(std::vector<Instruction>& out) {
        while (next < lines.size()) {
            // A parent indent of -1 lies left of column zero, so indentation cannot end the
            // outermost block: it returns only at the end of the lines or at a clause line.
            Block(out, -1, 1);
            if (next < lines.size()) {  // a clause line with no <<if>> open
                const BodyLine& l = lines[next];
                ctx.Error(DiagnosticCode::StrayClause, l.line, l.column,
                          "<<" + std::string(ClauseWord(l)) + ">> without a matching <<if>>");
                // Stepping over the stray clause is what lets the loop advance, since Block would
                // return at the same line again.
                ++next;
            }
        }
        Emit(out, Op::EndNode, lines.empty() ? 0 : lines.back().line, 1);
    }

private:
    void CheckDepth(const BodyLine& l, int depth) {
        // The limit itself is allowed: with maxDepth 8, a statement at depth 8 compiles and one at
        // depth 9 fails.
        if (depth > ctx.options.maxDepth)
            ctx.Fail(DiagnosticCode::TooDeep, l.line, l.column,
                     "nesting is too deep (more than " + std::to_string(ctx.options.maxDepth) + " levels)");
    }

    /// Statements until a line indented at or left of `parentIndent`, or a clause line.
    void Block(std::vector<Instruction>& out, int parentIndent, int depth) {
        while (next < lines.size()) {
            const BodyLine& l = lines[next];
            // Returns without consuming the line, so the caller can decide what it means: If reads
            // it as a clause, OptionGroup as a possible next option.
            if (l.indent <= parentIndent || !ClauseWord(l).empty()) return;
            try {
                CheckDepth(l, depth);
                if (l.text.starts_with("->")) OptionGroup(out, l.indent, depth);
                else if (l.text.starts_with("<<")) Command(out, parentIndent, depth);
                else LineStatement(out, l, depth);
            } catch (const StatementFailed&) {
                SkipFailed(l);
            }
        }
    }

    /// After an error, skips the rest of the failed statement: its own line,
    /// anything indented under an option, and the whole block of an <<if>>, so
    /// that one error does not set off more about the lines it left unread.
    void SkipFailed(const BodyLine& failed) {
        // The cursor may already be further on: when a clause of an <<if>> fails, it stands at
        // that clause and not at the opening line. Addresses are compared, so `failed` must refer
        // to an element of `lines`.
        if (next < lines.size() && &lines[next] == &failed) ++next;
        if (failed.text.starts_with("->")) {
            while (next < lines.size() && lines[next].indent > failed.indent) ++next;
            return;
        }
        if (BlockWord(failed) != "if") return;
        // Counts nested blocks so that an inner <<endif>> does not end the skipping. One nested
        // <<if>> raises `open` to 2, and the second <<endif>> brings it to 0, with the cursor left
        // just past it.
        for (std::size_t open = 1; next < lines.size() && open > 0; ++next) {
            const std::string_view word = BlockWord(lines[next]);
            if (word == "if") ++open;
            else if (word == "endif") --open;
        }
    }

    /// The inside of "<<...>>" starting at `open` of `l`; fails when it is not closed or text follows.
    std::string_view Inside(const BodyLine& l, std::size_t open, std::size_t* after = nullptr) {
        const std::size_t close = FindClose(l.text, open);
        if (close == std::string_view::npos)
            ctx.Fail(DiagnosticCode::UnclosedCommand, l.line, l.column + static_cast<int>(open), "command is not closed: expected '>>'");
        // A caller that passes `after` takes over the check of what follows, as option marks do;
        // otherwise anything but blanks after the command fails.
        if (after) *after = close + 2;
        else if (!Trim(l.text.substr(close + 2)).empty())
            ctx.Fail(DiagnosticCode::TextAfterCommand, l.line, l.column + static_cast<int>(close + 2), "unexpected text after '>>'");
        // For "<<stop>>" with `open` 0, `close` is 6 and the four characters from index 2 are
        // returned. The result stays a view into the line, which Tokens needs to work out columns.
        return l.text.substr(open + 2, close - open - 2);
    }

    void Tokens(const BodyLine& l, std::string_view part, std::vector<Token>& tokens) {
        // `part` must be a view into `l.text`, because its column comes from the distance between
        // the two pointers. For a line at column 5 whose part starts at index 2, tokens count from
        // column 7.
        const int first = l.column + static_cast<int>(part.data() - l.text.data());
        if (auto error = Tokenize(part, first, tokens)) ctx.Fail(DiagnosticCode::BadToken, l.line, error->column, error->message);
    }

    void ExpectEnd(const BodyLine& l, const std::vector<Token>& tokens, std::size_t pos, const char* after) {
        if (tokens[pos].kind != TokenKind::End)
            ctx.Fail(DiagnosticCode::Syntax, l.line, tokens[pos].column,
                     std::string("expected '>>' after ") + after + ", found " + std::string(TokenName(tokens[pos].kind)));
    }

    /// A condition "<<if expr>>"-style: tokens after the keyword.
    void Condition(const BodyLine& l, std::string_view inside, int depth, std::vector<Instruction>& out) {
        // Marks where the condition's code begins, so a failure halfway can be cut back to here
        // and replaced by a single constant for the following JumpIfFalse to test.
        const std::size_t before = out.size();
        try {
            ConditionTokens(l, inside, depth, out);
        } catch (const StatementFailed&) {
            // Keep the block's shape so that its clauses still match; the program is not produced anyway.
            out.resize(before);
            Emit(out, Op::PushBool, l.line, l.column);
        }
    }

    void ConditionTokens(const BodyLine& l, std::string_view inside, int depth, std::vector<Instruction>& out) {
        std::vector<Token> tokens;
        Tokens(l, inside, tokens);
        std::size_t pos = 1;  // after the keyword
        // The token list closes with End, so index 1 exists even when the keyword stands alone.
        if (tokens[pos].kind == TokenKind::End)
            ctx.Fail(DiagnosticCode::Syntax, l.line, tokens[pos].column, "expected a condition after '" + tokens[0].text + "'");
        CompileExpression(ctx, tokens, pos, l.line, depth, out);
        ExpectEnd(l, tokens, pos, "the condition");
    }

    /// "key" or "key {name = expression, ...}": the values fill the translation's placeholders.
    void LineStatement(std::vector<Instruction>& out, const BodyLine& l, int depth) {
        if (l.text.find("<<") != std::string_view::npos)
            ctx.Fail(DiagnosticCode::CommandInLine, l.line, l.column + static_cast<int>(l.text.find("<<")),
                     "a line cannot hold a command: put '<<' on a line of its own");
        const std::size_t brace = l.text.find('{');
        // Without a brace `brace` is npos and the substr takes the whole line as the key.
        const std::string_view key = TrimRight(l.text.substr(0, brace));
        if (key.empty()) ctx.Fail(DiagnosticCode::BadPlaceholder, l.line, l.column, "a line needs a key before its values");
        KeyUse use{ctx.Intern(key), ctx.file, static_cast<std::uint32_t>(l.line), static_cast<std::uint32_t>(l.column), {}};
        // The code of the values goes out before Op::Line, so they are already computed when the
        // line runs.
        if (brace != std::string_view::npos) LineValues(out, l, brace, depth, use.values);
        Instruction& line = Emit(out, Op::Line, l.line, l.column);
        line.a = use.text;
        line.b = static_cast<std::uint16_t>(use.values.size());
        // Names of all lines share one list, and the line keeps its start there and its count.
        // With 5 names present and 2 on this line, `offset` is 5, `b` is 2 and the list grows to
        // 7. The start must be read before the insert.
        line.offset = static_cast<std::int32_t>(ctx.program.lineValueNames.size());
        ctx.program.lineValueNames.insert(ctx.program.lineValueNames.end(), use.values.begin(), use.values.end());
        ctx.program.maxLineValues = std::max(ctx.program.maxLineValues, static_cast<std::uint32_t>(use.values.size()));
        // Moved from last, since `text` and `values` are read by the steps above.
        ctx.program.keys.push_back(std::move(use));
        ++next;
    }

    void LineValues(std::vector<Instruction>& out, const BodyLine& l, std::size_t brace, int depth,
                    std::vector<std::uint32_t>& names) {
        const std::string_view rest = l.text.substr(brace);
        if (!rest.ends_with('}'))
            ctx.Fail(DiagnosticCode::BadPlaceholder, l.line, l.column + static_cast<int>(brace),
                     "a line's values are not closed: expected '}' at the end of the line");
        std::vector<Token> tokens;
        // Drops the two braces. For "{}" nothing is left but the End token, which the loop then
        // refuses as a missing name.
        Tokens(l, rest.substr(1, rest.size() - 2), tokens);
        for (std::size_t pos = 0;;) {
            const Token& name = tokens[pos];
            // Picks the token to blame: the first if it is no name, else the one where '='
            // belongs. "{count $apples}" is reported at $apples, "{3 = 4}" at the 3. A comma
            // before the closing brace also fails here, as End is not a name.
            const Token& wrong = name.kind != TokenKind::Identifier ? name : tokens[pos + 1];
            if (wrong.kind != (&wrong == &name ? TokenKind::Identifier : TokenKind::Assign))
                ctx.Fail(DiagnosticCode::BadPlaceholder, l.line, wrong.column,
                         "expected a value's name and '=' (as in {count = $apples}), found " + std::string(TokenName(wrong.kind)));
            const std::uint32_t text = ctx.Intern(name.text);
            // Names are compared by their interned index, the same number that ends up in the
            // program's name list.
            if (std::find(names.begin(), names.end(), text) != names.end())
                ctx.Fail(DiagnosticCode::BadPlaceholder, l.line, name.column, "the line gives '" + name.text + "' twice");
            names.push_back(text);
            pos += 2;
            CompileExpression(ctx, tokens, pos, l.line, depth + 1, out);
            if (tokens[pos].kind == TokenKind::End) return;
            if (tokens[pos].kind != TokenKind::Comma)
                ctx.Fail(DiagnosticCode::Syntax, l.line, tokens[pos].column,
                         "expected ',' or '}' after a line's value, found " + std::string(TokenName(tokens[pos].kind)));
            ++pos;
        }
    }

    bool Known(std::string_view word) const {
        const FunctionLibrary* library = ctx.options.library;
        return word == "visited" || word == "visited_count" || (library && (library->Find(word) || library->HasCommand(word)));
    }

    void UnknownCommand(const BodyLine& l, std::string_view word, int column) {
        // Suggestions are drawn from the words Command accepts: the statement words, the two
        // visited tests and, when there is a library, its functions and commands.
        std::vector<std::string_view> names(kStatementWords.begin(), kStatementWords.end());
        names.insert(names.end(), {"visited", "visited_count"});
        if (const FunctionLibrary* library = ctx.options.library) {
            for (const Function& f : library->Functions()) names.push_back(f.name);
            for (const std::string& c : library->Commands()) names.push_back(c);
        }
        const std::string_view near = NearestName(word, names);
        ctx.Fail(DiagnosticCode::UnknownCommand, l.line, column,
                 "unknown command '" + std::string(word) + "'" + (near.empty() ? "" : " (did you mean '" + std::string(near) + "'?)"));
    }

    void Command(std::vector<Instruction>& out, int parentIndent, int depth) {
        const BodyLine& l = lines[next];
        const std::string_view inside = Inside(l, 0);
        const std::string_view trimmed = Trim(inside);
        const std::string_view word = FirstWord(trimmed);
        // Blanks after "<<" count towards the column: with the line at column 5 and two blanks,
        // the word is at 5 + 2 + 2 = 9.
        const int wordColumn = l.column + 2 + static_cast<int>(trimmed.data() - inside.data());
        if (trimmed.empty()) ctx.Fail(DiagnosticCode::Syntax, l.line, l.column, "empty command '<<>>'");
        // If moves the cursor past its whole block, so it must return here and not reach the
        // increment at the end.
        if (word == "if") return If(out, parentIndent, depth);
        std::vector<Token> tokens;
        if (word == "declare") {
            // Read with every script's declarations before any node.
        } else if (word == "set") {
            Tokens(l, inside, tokens);
            Set(out, l, tokens, depth);
        } else if (word == "jump" || word == "detour") {
            Tokens(l, inside, tokens);
            // A bare <<jump>> has End at index 1 and fails here too, before index 2 is looked at.
            if (tokens[1].kind != TokenKind::Identifier || !ValidTitle(tokens[1].text))
                ctx.Fail(DiagnosticCode::Syntax, l.line, tokens[1].column, "expected a node title after '" + std::string(word) + "'");
            ExpectEnd(l, tokens, 2, "the node title");
            // Placed at the title's column, not the command's, so that an unknown node found at
            // linking is reported where its name is written.
            Instruction& i = Emit(out, word == "jump" ? Op::JumpNode : Op::Detour, l.line, tokens[1].column);
            // Holds the title's text index for now; Link looks it up and overwrites it with the
            // node index.
            i.a = ctx.Intern(tokens[1].text);
            // Depth 1 means outside any <<if>> or option. In the order detour A, jump B, detour C,
            // all at depth 1, A is marked and C is not. A jump inside a block also clears the mark
            // for later detours, as it may have been taken.
            i.c = depth == 1 && !mayLeave;  // a detour every visit reaches
            mayLeave |= word == "jump";
        } else if (word == "stop") {
            Tokens(l, inside, tokens);
            ExpectEnd(l, tokens, 1, "'stop'");
            Emit(out, Op::Stop, l.line, l.column);
            mayLeave = true;
        } else if (word == "visited" || word == "visited_count" || (ctx.options.library && ctx.options.library->Find(word))) {
            Tokens(l, inside, tokens);
            CallStatement(out, l, tokens, depth);
        } else if (Known(word)) {
            // Only library commands get this far, since functions and the visited tests were
            // handled above. The trimmed text is kept whole, arguments included, without being
            // split into tokens.
            Emit(out, Op::Command, l.line, wordColumn).a = ctx.Intern(trimmed);
        } else if (word.empty()) {
            ctx.Fail(DiagnosticCode::Syntax, l.line, wordColumn, "expected a command name after '<<'");
        } else {
            UnknownCommand(l, word, wordColumn);
        }
        // Reached only on success: a failure leaves the cursor on this line, which SkipFailed then
        // steps over.
        ++next;
    }

    void Set(std::vector<Instruction>& out, const BodyLine& l, const std::vector<Token>& tokens, int depth) {
        if (tokens[1].kind != TokenKind::Variable)
            ctx.Fail(DiagnosticCode::Syntax, l.line, tokens[1].column,
                     "expected a variable after 'set', found " + std::string(TokenName(tokens[1].kind)));
        // Each check makes the next index valid: a variable at 1 is followed at least by End at 2,
        // and 'to' or '=' at 2 by something at 3.
        const bool to = tokens[2].kind == TokenKind::Identifier && tokens[2].text == "to";
        if (!to && tokens[2].kind != TokenKind::Assign)
            ctx.Fail(DiagnosticCode::Syntax, l.line, tokens[2].column, "expected 'to' or '=' after the variable");
        std::size_t pos = 3;
        if (tokens[pos].kind == TokenKind::End) ctx.Fail(DiagnosticCode::Syntax, l.line, tokens[pos].column, "expected a value to set");
        // The value's code comes before Op::Store, which needs the result.
        const StaticType value = CompileExpression(ctx, tokens, pos, l.line, depth, out);
        ExpectEnd(l, tokens, pos, "the value");
        const VariableInfo& variable = UseVariable(ctx, tokens[1], l.line);
        // An Unknown type on either side passes, so only a clash between two known types is
        // refused, such as a number given to a variable declared as text.
        if (variable.type != StaticType::Unknown && value != StaticType::Unknown && value != variable.type)
            ctx.Fail(DiagnosticCode::TypeMismatch, l.line, tokens[3].column,
                     "type mismatch: '" + tokens[1].text + "' is declared as " + std::string(TypeName(variable.type)) +
                         " (" + variable.place + "), so it cannot be set to " + std::string(TypeName(value)));
        Emit(out, Op::Store, l.line, tokens[1].column).a = ctx.Intern(tokens[1].text);
    }

    int ParameterCount(std::string_view name) const {
        if (name == "visited" || name == "visited_count") return 1;
        const Function* f = ctx.options.library ? ctx.options.library->Find(name) : nullptr;
        return f ? f->parameterCount : -1;
    }

    /// "<<name a b c>>" or "<<name(a, b, c)>>".
    void CallStatement(std::vector<Instruction>& out, const BodyLine& l, const std::vector<Token>& tokens, int depth) {
        std::vector<StaticType> arguments;
        std::size_t pos = 1;
        // Only a parenthesis touching the name opens an argument list. In "<<add(1, 2)>>" at
        // column 1 the name is at 3 with three letters, so '(' at 6 matches; in "<<add (1)>>" it
        // is at 7 and belongs to the first argument.
        if (tokens[1].kind == TokenKind::LeftParen && tokens[1].column == tokens[0].column + static_cast<int>(tokens[0].text.size())) {
            pos = 2;
            if (tokens[pos].kind != TokenKind::RightParen) {
                for (;;) {
                    arguments.push_back(CompileExpression(ctx, tokens, pos, l.line, depth + 1, out));
                    if (tokens[pos].kind != TokenKind::Comma) break;
                    ++pos;
                }
            }
            if (tokens[pos].kind != TokenKind::RightParen)
                ctx.Fail(DiagnosticCode::Syntax, l.line, tokens[pos].column,
                         "expected ')' or ',' in the call's arguments, found " + std::string(TokenName(tokens[pos].kind)));
            ++pos;
        } else {
            // A function of one parameter takes the whole rest as its expression
            // (<<event "Farmer" + $name>>); others take terms (<<inventory_add 3 -1>>).
            const bool whole = ParameterCount(tokens[0].text) == 1;
            // Commas between terms are optional and skipped. Reading terms keeps "3 -1" as two
            // arguments, where a full expression would subtract.
            while (tokens[pos].kind != TokenKind::End) {
                if (tokens[pos].kind == TokenKind::Comma) { ++pos; continue; }
                arguments.push_back(whole && arguments.empty() ? CompileExpression(ctx, tokens, pos, l.line, depth + 1, out)
                                                               : CompileTerm(ctx, tokens, pos, l.line, depth + 1, out));
            }
        }
        ExpectEnd(l, tokens, pos, "the arguments");
        EmitCall(ctx, tokens[0].text, arguments, false, l.line, tokens[0].column, out, nullptr);
    }

    void If(std::vector<Instruction>& out, int parentIndent, int depth) {
        const BodyLine& opening = lines[next];
        // Inside runs before Condition can catch anything, so an unclosed <<if>> fails the
        // statement as a whole, while a bad expression only loses its own code.
        Condition(opening, Inside(opening, 0), depth, out);
        ++next;
        // Unpatched jumps are kept as indices, not references, because `out` keeps growing while
        // the clauses are compiled.
        std::vector<std::size_t> toEnd;
        std::size_t skip = out.size();
        Emit(out, Op::JumpIfFalse, opening.line, opening.column);
        bool sawElse = false;
        for (;;) {
            // Takes the indent of the enclosing block, not that of the <<if>>, so the body need
            // not be indented under it.
            Block(out, parentIndent, depth + 1);
            const BodyLine* clause = next < lines.size() ? &lines[next] : nullptr;
            const std::string_view word = clause ? ClauseWord(*clause) : std::string_view();
            // Block stopped without a clause: the lines ran out, or one belongs to an outer
            // option. Recording the error and breaking, where failing would unwind, keeps what was
            // read and still patches the jumps below.
            if (word.empty()) {
                ctx.Error(DiagnosticCode::UnclosedIf, opening.line, opening.column, "<<if>> is not closed: expected <<endif>>");
                break;
            }
            if (word == "endif") {
                // Called for its checks alone: the command must be closed and nothing may follow
                // it.
                Inside(*clause, 0);
                ++next;
                break;
            }
            if (sawElse) ctx.Error(DiagnosticCode::ClauseAfterElse, clause->line, clause->column, "<<" + std::string(word) + ">> after <<else>>");
            toEnd.push_back(out.size());
            Emit(out, Op::Goto, clause->line, clause->column);
            // Aimed past the Goto just emitted, at the start of this clause. With a
            // one-instruction condition at 0, the test jump at 1, a body at 2 and the Goto at 3,
            // the offset is 4 - 1 = 3.
            if (skip != SIZE_MAX) out[skip].offset = static_cast<std::int32_t>(out.size() - skip);
            // SIZE_MAX means no test is waiting for its target. It stays so after <<else>>, whose
            // body has no condition to skip it.
            skip = SIZE_MAX;
            if (word == "elseif") {
                Condition(*clause, Inside(*clause, 0), depth, out);
                // Taken after the condition's code, so it names the JumpIfFalse emitted next and
                // not the start of the test.
                skip = out.size();
                Emit(out, Op::JumpIfFalse, clause->line, clause->column);
            } else {
                std::vector<Token> tokens;
                Tokens(*clause, Inside(*clause, 0), tokens);
                ExpectEnd(*clause, tokens, 1, "'else'");
                sawElse = true;
            }
            ++next;
        }
        // Without an <<else>>, the last false condition lands behind the whole block.
        if (skip != SIZE_MAX) out[skip].offset = static_cast<std::int32_t>(out.size() - skip);
        // The end is known only now. In a block whose Goto is at 3 and whose <<else>> body is the
        // single instruction at 4, the end is 5 and the offset 2.
        for (std::size_t at : toEnd) out[at].offset = static_cast<std::int32_t>(out.size() - at);
    }

    static void GotoEnd(std::vector<Instruction>& out, std::size_t end, int line, int column) {
        // Read before Emit adds the Goto, because the distance counts from the Goto's own
        // position.
        const std::size_t at = out.size();
        Emit(out, Op::Goto, line, column).offset = static_cast<std::int32_t>(end - at);
    }

    // One option compiled apart from the main code. The group's layout needs the size of every
    // gate and body before the first instruction is placed, and relative jumps let these buffers
    // be copied unchanged.
    struct Option {
        std::vector<std::vector<Instruction>> tests;  ///< Each must be true for the option to show.
        std::vector<Instruction> body;
        std::uint32_t key = 0;
        bool fallback = false;  ///< Shown only when no other option of the set is.
        int line = 0, column = 0;

        // Instructions needed to offer the option: each test with the JumpIfFalse behind it, plus
        // one AddOption. Two tests of 3 instructions give 1 + 4 + 4 = 9. Must agree with what
        // EmitOptionGroup emits, or its jumps miss their targets.
        std::size_t GateSize() const {
            std::size_t n = 1;  // AddOption
            for (const auto& t : tests) n += t.size() + 1;
            return n;
        }
    };

    /// The marks after an option's key: <<if condition>>, <<once>>, <<fallback>>, in any order.
    void OptionMarks(const BodyLine& l, std::size_t open, int depth, Option& option) {
        bool once = false;
        while (open != std::string_view::npos) {
            std::size_t after = 0;
            const std::string_view inside = Inside(l, open, &after);
            const std::string_view word = FirstWord(Trim(inside));
            if (word == "if") {
                // Each <<if>> adds a test of its own, so an option with several shows only when
                // all of them hold.
                option.tests.emplace_back();
                Condition(l, inside, depth, option.tests.back());
            } else if ((word == "once" || word == "fallback") && Trim(inside) == word) {
                (word == "once" ? once : option.fallback) = true;
            } else {
                ctx.Fail(DiagnosticCode::BadOption, l.line, l.column + static_cast<int>(open),
                         "an option may only carry <<if condition>>, <<once>> and <<fallback>>");
            }
            const std::string_view rest = Trim(l.text.substr(after));
            if (!rest.empty() && !rest.starts_with("<<"))
                ctx.Fail(DiagnosticCode::TextAfterCommand, l.line, l.column + static_cast<int>(rest.data() - l.text.data()),
                         "unexpected text after '>>'");
            // Turns the remaining text back into an index of `l.text`, which is what Inside
            // expects; npos ends the loop.
            open = rest.empty() ? std::string_view::npos : static_cast<std::size_t>(rest.data() - l.text.data());
        }
        // Handled after the loop, so a repeated <<once>> still yields one test and the place of
        // the mark among the others does not matter.
        if (!once) return;
        // Taken once, recorded as a visit of "Title#key", so the mark is saved with the visits.
        const std::uint32_t mark = ctx.Intern(std::string(title) + "#" + std::string(ctx.program.Text(option.key)));
        // True as long as the mark has not been visited, so the option disappears from later sets
        // once taken.
        std::vector<Instruction> test;
        Emit(test, Op::PushString, l.line, l.column).a = mark;
        Emit(test, Op::Visited, l.line, l.column);
        Emit(test, Op::Not, l.line, l.column);
        option.tests.push_back(std::move(test));
        // The body is still empty here, as ReadOption compiles it afterwards. The mark is
        // therefore the first thing the body does, and a jump further down cannot bypass it.
        Emit(option.body, Op::Mark, l.line, l.column).a = mark;
    }

    void ReadOption(const BodyLine& l, int indent, int depth, std::vector<Option>& options) {
        Option option;
        option.line = l.line;
        option.column = l.column;
        const std::string_view rest = l.text.substr(2);
        const std::size_t open = rest.find("<<");
        const std::string_view key = Trim(rest.substr(0, open));
        if (key.empty()) ctx.Fail(DiagnosticCode::BadOption, l.line, l.column, "an option needs a key after '->'");
        option.key = ctx.Intern(key);
        // `open` was found in the text after "->", so 2 is added to index the full line: in "->
        // buy <<once>>" it goes from 5 to 7. An npos is passed on as it is.
        OptionMarks(l, open == std::string_view::npos ? open : open + 2, depth, option);
        ctx.program.keys.push_back({option.key, ctx.file, static_cast<std::uint32_t>(l.line),
                                    static_cast<std::uint32_t>(l.column + (key.data() - l.text.data())), {}});
        // Moves past the option's own line first, since Block would otherwise stop at once on a
        // line no deeper than `indent`.
        ++next;
        Block(option.body, indent, depth + 1);
        // Added only when complete, so an option that failed on its own line takes no part in the
        // layout.
        options.push_back(std::move(option));
    }

    void OptionGroup(std::vector<Instruction>& out, int indent, int depth) {
        std::vector<Option> options;
        // Deeper lines were consumed with the bodies, so the group ends at the first line that is
        // not an option at exactly this indent.
        while (next < lines.size() && lines[next].indent == indent && lines[next].text.starts_with("->")) {
            const BodyLine& l = lines[next];
            // Caught per option, so one bad option does not take the rest of its set with it.
            try {
                ReadOption(l, indent, depth, options);
            } catch (const StatementFailed&) {
                SkipFailed(l);
            }
        }
        ctx.program.maxOptions = std::max(ctx.program.maxOptions, static_cast<std::uint32_t>(options.size()));
        EmitOptionGroup(out, indent, options);
    }

    /// Layout: each option's tests and AddOption (fallbacks last), ShowOptions, a
    /// Goto past the bodies (no option available), then each body ending in a
    /// Goto past the rest.
    void EmitOptionGroup(std::vector<Instruction>& out, int indent, std::vector<Option>& options) {
        // Holds pointers into `options`, which must not grow from here on. Only the offering order
        // changes; the bodies stay in script order.
        std::vector<const Option*> order;
        for (const Option& o : options) if (!o.fallback) order.push_back(&o);
        for (const Option& o : options) if (o.fallback) order.push_back(&o);
        std::size_t collect = 0;
        for (const Option& o : options) collect += o.GateSize();
        // The 2 stands for ShowOptions and the Goto after it. With 10 instructions in `out` and
        // two untested options with bodies of 3 and 2, the gates take 10 and 11, the bodies start
        // at 14 and 18, and the end is 21.
        std::size_t bodyStart = out.size() + collect + 2;
        std::vector<std::size_t> bodyStarts;
        for (const Option& o : options) {
            bodyStarts.push_back(bodyStart);
            bodyStart += o.body.size() + 1;
        }
        const std::size_t end = bodyStart;
        for (const Option* o : order) {
            std::size_t remaining = o->GateSize();
            for (const auto& test : o->tests) {
                out.insert(out.end(), test.begin(), test.end());
                // What is left of the gate after this test's jump, AddOption included. For a
                // single test of 3 instructions the gate is 5, 1 remains, and the offset of 2
                // lands just behind AddOption.
                remaining -= test.size() + 1;
                Emit(out, Op::JumpIfFalse, o->line, o->column).offset = static_cast<std::int32_t>(remaining + 1);
            }
            Instruction& add = Emit(out, Op::AddOption, o->line, o->column);
            add.a = o->key;
            add.c = o->fallback;
            // The pointer difference recovers the option's script position, by which `bodyStarts`
            // is indexed, as `order` may differ. The distance counts from AddOption itself, at
            // out.size() - 1: for bodies at 14 and 18 and gates at 10 and 11, it is 4 and 7.
            add.offset = static_cast<std::int32_t>(bodyStarts[static_cast<std::size_t>(o - options.data())] - (out.size() - 1));
        }
        // When every option failed, the line read last stands in; OptionGroup has then consumed at
        // least one line, so next - 1 is valid.
        const int line = options.empty() ? lines[next - 1].line : options.front().line;
        Emit(out, Op::ShowOptions, line, indent + 1);
        GotoEnd(out, end, line, indent + 1);
        for (Option& o : options) {
            out.insert(out.end(), o.body.begin(), o.body.end());
            // The last body gets one as well, with offset 1, because the layout counted one extra
            // instruction for each body.
            GotoEnd(out, end, o.line, o.column);
        }
    }

    CompileContext& ctx;
    std::string_view title;
    // Held by reference, as is the text behind `title`, so both must outlive the compiler.
    const std::vector<BodyLine>& lines;
    // The first line not yet read, shared by all the methods.
    std::size_t next = 0;
    bool mayLeave = false;  ///< A jump or stop came before: later detours may not be reached.
};

}  // namespace

// Uses a new compiler for each body, so the cursor and the record of earlier jumps start afresh.
// `ctx.file` must already be the node's file, because key uses are recorded with it.
void CompileBody(CompileContext& ctx, std::string_view title, const std::vector<BodyLine>& lines, std::vector<Instruction>& out) {
    NodeCompiler(ctx, title, lines).Compile(out);
}

}  // namespace Engine::Dialogue
