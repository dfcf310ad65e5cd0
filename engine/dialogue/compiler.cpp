// Scripts to program: the node structure of each file, the statements of each
// body, then the checks across nodes (jumps, visited titles, reachability).
#include "engine/dialogue/compiler.h"

#include <algorithm>
#include <deque>

#include "engine/dialogue/compile_context.h"
#include "engine/dialogue/function_library.h"

namespace Engine::Dialogue {

// Gives equal texts the same index into `program.texts`, so instructions can carry a number
// instead of a string. The map and the list grow together and entries are not removed, so an index
// stays good for the whole compilation.
std::uint32_t CompileContext::Intern(std::string_view text) {
    if (auto it = textIndex.find(text); it != textIndex.end()) return it->second;
    const auto index = static_cast<std::uint32_t>(program.texts.size());
    program.texts.push_back(std::make_shared<const std::string>(text));
    textIndex.emplace(std::string(text), index);
    return index;
}

// Works like Intern, for function names: the first call to a function fixes its slot, and later
// calls share it.
std::uint32_t CompileContext::FunctionSlot(std::string_view name) {
    if (auto it = functionIndex.find(name); it != functionIndex.end()) return it->second;
    const auto index = static_cast<std::uint32_t>(program.functions.size());
    program.functions.emplace_back(name);
    functionIndex.emplace(std::string(name), index);
    return index;
}

// The file name comes from `file`, not from an argument, so code that reports outside the reading
// of a script, such as Link, must set `file` first.
void CompileContext::Report(Diagnostic::Severity severity, int line, int column, std::string message) {
    diagnostics.push_back({severity, program.files[file], line, column, std::move(message)});
}

namespace {

/// A non-blank line of a node's body.
struct BodyLine {
    std::string_view text;  ///< Without the indentation and trailing blanks.
    int indent = 0;         ///< Columns of indentation (a tab counts as 4).
    int line = 0;
    int column = 0;         ///< Column of the first character of `text`.
};

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The result is still a view into the same buffer. Callers depend on that: they subtract data()
// pointers to work out columns.
std::string_view Trim(std::string_view s) {
    s = TrimRight(s);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

/// The line without its comment: "//" at the start or after a blank, outside a quoted text.
std::string_view WithoutComment(std::string_view s) {
    bool inText = false;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (inText) {
            // A backslash skips the next character, so an escaped quote does not end the text. A
            // "//" in the middle of a word is kept: `a//b` stays whole, while `a //b` is cut to `a
            // `.
            if (s[i] == '\\') ++i;
            else if (s[i] == '"') inText = false;
        } else if (s[i] == '"') {
            inText = true;
        } else if (s[i] == '/' && s[i + 1] == '/' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) {
            return s.substr(0, i);
        }
    }
    return s;
}

bool IsTitleChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

bool ValidTitle(std::string_view title) {
    // A leading digit is refused, so a title cannot be mistaken for a number.
    return !title.empty() && !(title[0] >= '0' && title[0] <= '9') && std::all_of(title.begin(), title.end(), IsTitleChar);
}

/// The first word of a command's inside ("set", "if", "wait", ...).
std::string_view FirstWord(std::string_view inside) {
    std::size_t n = 0;
    while (n < inside.size() && IsTitleChar(inside[n])) ++n;
    return inside.substr(0, n);
}

/// Position of the ">>" closing a command that opens at `open`, outside texts; npos when none.
std::size_t FindClose(std::string_view s, std::size_t open) {
    // The scan starts behind the opening "<<". For `<<wait 2>>` opened at 0 it returns 8; a ">>"
    // between quotes is passed over.
    bool inText = false;
    for (std::size_t i = open + 2; i < s.size(); ++i) {
        if (inText) {
            if (s[i] == '\\') ++i;
            else if (s[i] == '"') inText = false;
        } else if (s[i] == '"') {
            inText = true;
        } else if (s[i] == '>' && i + 1 < s.size() && s[i + 1] == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Compiles one node's body by recursive descent over its lines. The cursor `next` is shared by the
// methods, and whichever handles a statement moves it past the lines it used. Code goes to the
// vector passed in, which may be a temporary one: jump offsets are relative to the jumping
// instruction, so a finished piece can be copied elsewhere unchanged.
class NodeCompiler {
public:
    NodeCompiler(CompileContext& ctx, const std::vector<BodyLine>& lines) : ctx(ctx), lines(lines) {}

    void Compile(std::vector<Instruction>& out) {
        while (next < lines.size()) {
            // With a parent indent of -1 no line is too far left, so Block stops early just for a
            // clause line. Reporting and stepping over that line lets the loop go on with the rest
            // of the body.
            Block(out, -1, 1);
            if (next < lines.size()) {  // a clause line with no <<if>> open
                const BodyLine& l = lines[next];
                ctx.Error(l.line, l.column, "<<" + std::string(ClauseWord(l)) + ">> without a matching <<if>>");
                ++next;
            }
        }
        // Added even for an empty body, so that running off a node's last statement does not fall
        // into the code of the next node.
        Emit(out, Op::EndNode, lines.empty() ? 0 : lines.back().line, 1);
    }

private:
    /// "elseif", "else" or "endif" when the line is such a clause, else empty.
    static std::string_view ClauseWord(const BodyLine& l) {
        // Blanks after "<<" are allowed, so `<< else >>` counts as a clause too.
        if (!l.text.starts_with("<<")) return {};
        std::string_view word = FirstWord(Trim(l.text.substr(2)));
        return (word == "elseif" || word == "else" || word == "endif") ? word : std::string_view();
    }

    static Instruction& Emit(std::vector<Instruction>& out, Op op, int line, int column) {
        Instruction i;
        i.op = op;
        i.line = static_cast<std::uint32_t>(line);
        i.column = static_cast<std::uint32_t>(column);
        out.push_back(i);
        // The reference is good until the next instruction is added to the same vector, so callers
        // fill in `a` or `offset` at once.
        return out.back();
    }

    // Bounds the recursion of Block, If and OptionGroup, so a deeply nested script gives an error
    // instead of exhausting the call stack.
    void CheckDepth(const BodyLine& l, int depth) {
        if (depth > ctx.options.maxDepth)
            ctx.Fail(l.line, l.column, "nesting is too deep (more than " + std::to_string(ctx.options.maxDepth) + " levels)");
    }

    /// Statements until a line indented at or left of `parentIndent`, or a clause line.
    void Block(std::vector<Instruction>& out, int parentIndent, int depth) {
        while (next < lines.size()) {
            const BodyLine& l = lines[next];
            // A clause line ends the block at any indentation, because it belongs to an enclosing
            // If, which reads it after this returns.
            if (l.indent <= parentIndent || !ClauseWord(l).empty()) return;
            // Errors are caught per statement, so one bad line does not hide the errors after it.
            try {
                CheckDepth(l, depth);
                if (l.text.starts_with("->")) OptionGroup(out, l.indent, depth);
                else if (l.text.starts_with("<<")) Command(out, parentIndent, depth);
                else LineStatement(out, l);
            } catch (const StatementFailed&) {
                SkipFailed(l);
            }
        }
    }

    /// After an error, skips the rest of the failed statement: its own line and anything indented under it.
    void SkipFailed(const BodyLine& failed) {
        // Skips the line only if the failed statement had not moved past it already. Just a failed
        // option takes its indented lines along; after other statements the following lines are
        // compiled on their own.
        if (next < lines.size() && &lines[next] == &failed) ++next;
        while (next < lines.size() && lines[next].indent > failed.indent && failed.text.starts_with("->")) ++next;
    }

    /// The inside of "<<...>>" starting at `open` of `l`; fails when it is not closed or text follows.
    std::string_view Inside(const BodyLine& l, std::size_t open, std::size_t* after = nullptr) {
        // For `<<wait 2>>` the close is at 8 and the result is the six characters `wait 2`. With
        // `after` given, trailing text is accepted and its position handed back; without it,
        // trailing text is an error.
        const std::size_t close = FindClose(l.text, open);
        if (close == std::string_view::npos)
            ctx.Fail(l.line, l.column + static_cast<int>(open), "command is not closed: expected '>>'");
        if (after) *after = close + 2;
        else if (!Trim(l.text.substr(close + 2)).empty())
            ctx.Fail(l.line, l.column + static_cast<int>(close + 2), "unexpected text after '>>'");
        return l.text.substr(open + 2, close - open - 2);
    }

    void Tokens(const BodyLine& l, std::string_view part, std::vector<Token>& tokens) {
        std::string error;
        int column = 0;
        // The part must be a view into the line's text, since its column comes from the distance
        // between the two. A line starting at column 5 with a part two characters in gives 7.
        const int first = l.column + static_cast<int>(part.data() - l.text.data());
        if (!Tokenize(part, first, tokens, error, column)) ctx.Fail(l.line, column, error);
    }

    void ExpectEnd(const BodyLine& l, const std::vector<Token>& tokens, std::size_t pos, const char* after) {
        if (tokens[pos].kind != TokenKind::End)
            ctx.Fail(l.line, tokens[pos].column, std::string("expected '>>' after ") + after + ", found " + std::string(TokenName(tokens[pos].kind)));
    }

    /// A condition "<<if expr>>"-style: tokens after the keyword.
    void Condition(const BodyLine& l, std::string_view inside, int depth, std::vector<Instruction>& out) {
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
        // An empty condition is caught here to name the keyword in the message, before the
        // expression compiler sees the end token.
        if (tokens[pos].kind == TokenKind::End) ctx.Fail(l.line, tokens[pos].column, "expected a condition after '" + tokens[0].text + "'");
        CompileExpression(ctx, tokens, pos, l.line, depth, out);
        ExpectEnd(l, tokens, pos, "the condition");
    }

    void LineStatement(std::vector<Instruction>& out, const BodyLine& l) {
        // Looks through the whole line, quoted parts included, so a "<<" in dialogue text is
        // refused wherever it stands.
        if (l.text.find("<<") != std::string_view::npos)
            ctx.Fail(l.line, l.column + static_cast<int>(l.text.find("<<")), "a line cannot hold a command: put '<<' on a line of its own");
        const std::uint32_t key = ctx.Intern(l.text);
        // Each use of a key is recorded with its position, repeats included, though the text
        // itself is interned once.
        ctx.program.keys.push_back({key, ctx.file, static_cast<std::uint32_t>(l.line), static_cast<std::uint32_t>(l.column)});
        Emit(out, Op::Line, l.line, l.column).a = key;
        ++next;
    }

    // Apart from If, which moves the cursor itself, a command advances `next` at the very end. An
    // error on the way therefore leaves the cursor on this line, and SkipFailed steps over it.
    void Command(std::vector<Instruction>& out, int parentIndent, int depth) {
        const BodyLine& l = lines[next];
        const std::string_view inside = Inside(l, 0);
        const std::string_view trimmed = Trim(inside);
        const std::string_view word = FirstWord(trimmed);
        if (trimmed.empty()) ctx.Fail(l.line, l.column, "empty command '<<>>'");
        if (word == "if") return If(out, parentIndent, depth);
        std::vector<Token> tokens;
        if (word == "set") {
            Tokens(l, inside, tokens);
            // For `<<set $x to 5>>` the tokens are set, $x, to, 5 and the end. Each index is read
            // after the token before it proved not to be the end, so a short command cannot index
            // past the list.
            if (tokens[1].kind != TokenKind::Variable)
                ctx.Fail(l.line, tokens[1].column, "expected a variable after 'set', found " + std::string(TokenName(tokens[1].kind)));
            const bool to = tokens[2].kind == TokenKind::Identifier && tokens[2].text == "to";
            if (!to && tokens[2].kind != TokenKind::Assign)
                ctx.Fail(l.line, tokens[2].column, "expected 'to' or '=' after the variable");
            std::size_t pos = 3;
            if (tokens[pos].kind == TokenKind::End) ctx.Fail(l.line, tokens[pos].column, "expected a value to set");
            CompileExpression(ctx, tokens, pos, l.line, depth, out);
            ExpectEnd(l, tokens, pos, "the value");
            // The value's code comes first, so its result is on the stack when Store runs. The
            // variable name is kept as a text index.
            Emit(out, Op::Store, l.line, tokens[1].column).a = ctx.Intern(tokens[1].text);
        } else if (word == "jump") {
            Tokens(l, inside, tokens);
            if (tokens[1].kind != TokenKind::Identifier || !ValidTitle(tokens[1].text))
                ctx.Fail(l.line, tokens[1].column, "expected a node title after 'jump'");
            ExpectEnd(l, tokens, 2, "the node title");
            // `a` holds the title's text index for now. The target may be in a later node or file,
            // so Link replaces it with a node index once everything has been read.
            Emit(out, Op::JumpNode, l.line, tokens[1].column).a = ctx.Intern(tokens[1].text);
        } else if (word == "stop") {
            Tokens(l, inside, tokens);
            ExpectEnd(l, tokens, 1, "'stop'");
            Emit(out, Op::Stop, l.line, l.column);
        } else if (word == "visited" || word == "visited_count" ||
                   (ctx.options.library && ctx.options.library->Find(word))) {
            Tokens(l, inside, tokens);
            CallStatement(out, l, tokens, depth);
        } else {
            // The column is that of the first non-blank character inside. For `<< wave >>` at
            // column 1 it is 1 + 2 + 1 = 4.
            Emit(out, Op::Command, l.line, l.column + 2 + static_cast<int>(trimmed.data() - inside.data())).a = ctx.Intern(trimmed);
        }
        ++next;
    }

    // Gives -1 for an unknown name, which CallStatement treats like any count other than one. The
    // two visited functions are built in and work without a library.
    int ParameterCount(std::string_view name) const {
        if (name == "visited" || name == "visited_count") return 1;
        const Function* f = ctx.options.library ? ctx.options.library->Find(name) : nullptr;
        return f ? f->parameterCount : -1;
    }

    /// "<<name a b c>>" or "<<name(a, b, c)>>".
    void CallStatement(std::vector<Instruction>& out, const BodyLine& l, const std::vector<Token>& tokens, int depth) {
        std::vector<StaticType> arguments;
        std::size_t pos = 1;
        // The parenthesis must touch the name to open an argument list: `add(1, 2)` is a call with
        // a list, while in `add (1) 2` the parenthesis belongs to the first of two terms.
        if (tokens[1].kind == TokenKind::LeftParen && tokens[1].column == tokens[0].column + static_cast<int>(tokens[0].text.size())) {
            pos = 2;
            // Tested first so that `name()` is accepted with no arguments.
            if (tokens[pos].kind != TokenKind::RightParen) {
                for (;;) {
                    arguments.push_back(CompileExpression(ctx, tokens, pos, l.line, depth + 1, out));
                    if (tokens[pos].kind != TokenKind::Comma) break;
                    ++pos;
                }
            }
            if (tokens[pos].kind != TokenKind::RightParen)
                ctx.Fail(l.line, tokens[pos].column, "expected ')' or ',' in the call's arguments, found " + std::string(TokenName(tokens[pos].kind)));
            ++pos;
        } else {
            // A function of one parameter takes the whole rest as its expression
            // (<<event "Farmer" + $name>>); others take terms (<<inventory_add 3 -1>>).
            const bool whole = ParameterCount(tokens[0].text) == 1;
            while (tokens[pos].kind != TokenKind::End) {
                // Commas between unparenthesised arguments are optional and skipped, so `3, 4` and
                // `3 4` give the same two arguments.
                if (tokens[pos].kind == TokenKind::Comma) { ++pos; continue; }
                // Just the first argument takes a full expression. Anything after it is still
                // collected, so that EmitCall gets the real count to check.
                arguments.push_back(whole && arguments.empty() ? CompileExpression(ctx, tokens, pos, l.line, depth + 1, out)
                                                               : CompileTerm(ctx, tokens, pos, l.line, depth + 1, out));
            }
        }
        ExpectEnd(l, tokens, pos, "the arguments");
        // A call used as a statement has no use for its value, so it is emitted with `keepResult`
        // false.
        EmitCall(ctx, tokens[0].text, arguments, false, l.line, tokens[0].column, out, nullptr);
    }

    // Emits each branch behind a JumpIfFalse and ends it with a Goto past the whole statement when
    // another clause follows. With a one-instruction condition, a body of two and an else of one,
    // the JumpIfFalse at 1 gets offset 4, to the else at 5, and the Goto at 4 gets offset 2, to
    // the end at 6.
    void If(std::vector<Instruction>& out, int parentIndent, int depth) {
        const BodyLine& opening = lines[next];
        Condition(opening, Inside(opening, 0), depth, out);
        ++next;
        std::vector<std::size_t> toEnd;
        // Index of the JumpIfFalse still waiting for its target, or SIZE_MAX when there is none.
        // It is an index because the vector may reallocate as the branch is compiled.
        std::size_t skip = out.size();
        Emit(out, Op::JumpIfFalse, opening.line, opening.column);
        bool sawElse = false;
        for (;;) {
            // Uses the parent's indent, not that of the <<if>> line, so the body may be written
            // with or without extra indentation.
            Block(out, parentIndent, depth + 1);
            const BodyLine* clause = next < lines.size() ? &lines[next] : nullptr;
            const std::string_view word = clause ? ClauseWord(*clause) : std::string_view();
            // Block came back without a clause, so the node ended or a line fell back to the
            // parent's indentation. The error points at the opening line, where the missing
            // <<endif>> belongs.
            if (word.empty()) {
                ctx.Error(opening.line, opening.column, "<<if>> is not closed: expected <<endif>>");
                break;
            }
            if (word == "endif") {
                // Called for its check alone: it fails when text follows <<endif>>.
                Inside(*clause, 0);
                ++next;
                break;
            }
            if (sawElse) ctx.Error(clause->line, clause->column, "<<" + std::string(word) + ">> after <<else>>");
            toEnd.push_back(out.size());
            Emit(out, Op::Goto, clause->line, clause->column);
            // Patched after the Goto is in place, so a false condition lands behind it, on the
            // code of the next clause.
            if (skip != SIZE_MAX) out[skip].offset = static_cast<std::int32_t>(out.size() - skip);
            skip = SIZE_MAX;
            if (word == "elseif") {
                Condition(*clause, Inside(*clause, 0), depth, out);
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
        // Without an <<else>>, the last false condition leads straight past the statement.
        if (skip != SIZE_MAX) out[skip].offset = static_cast<std::int32_t>(out.size() - skip);
        for (std::size_t at : toEnd) out[at].offset = static_cast<std::int32_t>(out.size() - at);
    }

    static void GotoEnd(std::vector<Instruction>& out, std::size_t end, int line, int column) {
        // `end` is a position in `out`, turned here into a distance from the Goto about to be
        // added.
        const std::size_t at = out.size();
        Emit(out, Op::Goto, line, column).offset = static_cast<std::int32_t>(end - at);
    }

    // Condition and body are compiled into vectors of their own, because the final layout needs
    // their sizes before the first AddOption can be written.
    struct Option {
        std::vector<Instruction> condition;  ///< Empty when always available.
        std::vector<Instruction> body;
        std::uint32_t key = 0;
        int line = 0, column = 0;
    };

    // Gathers the neighbouring "->" lines of one indentation into a single choice. Any other line
    // at that level ends the group, and a later "->" starts a new one.
    void OptionGroup(std::vector<Instruction>& out, int indent, int depth) {
        std::vector<Option> options;
        while (next < lines.size() && lines[next].indent == indent && lines[next].text.starts_with("->")) {
            const BodyLine& l = lines[next];
            Option option;
            option.line = l.line;
            option.column = l.column;
            try {
                std::string_view rest = l.text.substr(2);
                const std::size_t open = rest.find("<<");
                // With no "<<" on the line, `open` is npos and the whole rest is the key.
                const std::string_view key = Trim(rest.substr(0, open));
                if (key.empty()) ctx.Fail(l.line, l.column, "an option needs a key after '->'");
                if (open != std::string_view::npos) {
                    const std::size_t at = open + 2;  // in l.text
                    const std::string_view inside = Inside(l, at);
                    if (FirstWord(Trim(inside)) != "if")
                        ctx.Fail(l.line, l.column + static_cast<int>(at), "an option may only carry a condition: -> key <<if ...>>");
                    Condition(l, inside, depth, option.condition);
                }
                option.key = ctx.Intern(key);
                ctx.program.keys.push_back({option.key, ctx.file, static_cast<std::uint32_t>(l.line),
                                            static_cast<std::uint32_t>(l.column + (key.data() - l.text.data()))});
                // The cursor moves once the option's own line has proved good. Block handles the
                // errors of the body itself, so a failure caught below still has the cursor on the
                // option and skips it with its body.
                ++next;
                Block(option.body, indent, depth + 1);
                options.push_back(std::move(option));
            } catch (const StatementFailed&) {
                SkipFailed(l);
            }
        }
        // The largest group in the program; options dropped for errors are not counted.
        ctx.program.maxOptions = std::max(ctx.program.maxOptions, static_cast<std::uint32_t>(options.size()));
        // Layout: the options' conditions and AddOptions, ShowOptions, a Goto past the
        // bodies (no option available), then each body ending in a Goto past the rest.
        std::size_t collect = 0;
        // Each option costs its condition, a JumpIfFalse if it has one, and an AddOption. Take A
        // with a condition of 1 and a body of 2, and B with no condition and a body of 1:
        // `collect` is 3 + 1 = 4. With `base` 0 the bodies start at 6 and 9, and `end` is 11.
        for (const Option& o : options) collect += o.condition.size() + (o.condition.empty() ? 0 : 1) + 1;
        const std::size_t base = out.size();
        std::size_t bodyStart = base + collect + 2;
        std::vector<std::size_t> bodyStarts;
        for (const Option& o : options) {
            bodyStarts.push_back(bodyStart);
            // The extra one is the Goto that closes each body.
            bodyStart += o.body.size() + 1;
        }
        const std::size_t end = bodyStart;
        for (std::size_t k = 0; k < options.size(); ++k) {
            const Option& o = options[k];
            if (!o.condition.empty()) {
                out.insert(out.end(), o.condition.begin(), o.condition.end());
                // An offset of 2 steps over the AddOption right behind, so an option whose
                // condition is false is not offered.
                Emit(out, Op::JumpIfFalse, o.line, o.column).offset = 2;
            }
            Instruction& add = Emit(out, Op::AddOption, o.line, o.column);
            add.a = o.key;
            // `out.size() - 1` is the AddOption's own index, as offsets count from the instruction
            // itself. In the example above, A's at 2 gets 4 and B's at 3 gets 6.
            add.offset = static_cast<std::int32_t>(bodyStarts[k] - (out.size() - 1));
        }
        // The list is empty when each option in the group failed; the last line passed over then
        // supplies the position.
        const int line = options.empty() ? lines[next - 1].line : options.front().line;
        Emit(out, Op::ShowOptions, line, indent + 1);
        GotoEnd(out, end, line, indent + 1);
        for (Option& o : options) {
            // A plain copy is enough, because the jumps inside the body are relative and move with
            // it.
            out.insert(out.end(), o.body.begin(), o.body.end());
            GotoEnd(out, end, o.line, o.column);
        }
    }

    CompileContext& ctx;
    const std::vector<BodyLine>& lines;
    std::size_t next = 0;
};

/// One script file: its headers and bodies, node by node.
class FileCompiler {
public:
    FileCompiler(CompileContext& ctx, std::string_view text) : ctx(ctx), text(text) {}

    void Compile() {
        while (ReadLine()) {
            const std::string_view t = Trim(WithoutComment(current));
            if (t.empty()) continue;
            Node(t);
        }
    }

private:
    bool ReadLine() {
        // The offset ends one past the text's size, so a final newline yields one last empty line
        // and an empty script yields a single empty line. Callers skip blank lines, so neither
        // matters to them.
        if (offset > text.size()) return false;
        const std::size_t end = text.find('\n', offset);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        current = text.substr(offset, stop - offset);
        // Drops the carriage return of Windows line ends before columns or contents are looked at.
        if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
        offset = stop + 1;
        ++lineNumber;
        return true;
    }

    /// Reads one node whose first header line is `first`.
    void Node(std::string_view first) {
        const int headerLine = lineNumber;
        std::string title;
        int titleLine = 0, titleColumn = 0;
        std::vector<std::string> tags;
        std::string_view headerText = first;
        for (;;) {
            if (headerText == "---") break;
            // `headerText` is a view into `current`, so their distance plus one is the 1-based
            // column.
            const int column = 1 + static_cast<int>(headerText.data() - current.data());
            const std::size_t colon = headerText.find(':');
            if (colon == std::string_view::npos || colon == 0) {
                ctx.Error(lineNumber, column, "expected a header line such as 'title: Name', or '---' to start the body");
            } else {
                const std::string_view key = Trim(headerText.substr(0, colon));
                const std::string_view value = Trim(headerText.substr(colon + 1));
                if (key == "title") {
                    title = std::string(value);
                    titleLine = lineNumber;
                    titleColumn = 1 + static_cast<int>(value.data() - current.data());
                    if (!ValidTitle(value))
                        ctx.Error(lineNumber, titleColumn, "node title '" + title + "' must start with a letter or '_' and hold only letters, digits, '_' and '.'");
                } else if (key == "tags") {
                    std::string_view rest = value;
                    // Splits the tags at blanks. Trimming the rest on each turn makes a run of
                    // blanks count as one, so no empty tag is stored.
                    while (!rest.empty()) {
                        const std::size_t space = rest.find_first_of(" \t");
                        tags.emplace_back(rest.substr(0, space));
                        rest = space == std::string_view::npos ? std::string_view() : Trim(rest.substr(space));
                    }
                } else {
                    ctx.Report(Diagnostic::Severity::Warning, lineNumber, column, "unknown header '" + std::string(key) + "' is ignored");
                }
            }
            if (!ReadLine()) {
                ctx.Error(headerLine, 1, "node header is not followed by '---'");
                return;
            }
            headerText = Trim(WithoutComment(current));
            // Blank and comment lines between headers are passed over.
            while (headerText.empty()) {
                if (!ReadLine()) {
                    ctx.Error(headerLine, 1, "node header is not followed by '---'");
                    return;
                }
                headerText = Trim(WithoutComment(current));
            }
        }
        const int bodyLine = lineNumber;
        std::vector<BodyLine> body;
        bool terminated = false;
        while (ReadLine()) {
            const std::string_view trimmed = Trim(WithoutComment(current));
            if (trimmed == "===") { terminated = true; break; }
            if (trimmed.empty()) continue;
            BodyLine b;
            // The view points into the source text, not a copy, so the text has to outlive the
            // body's compilation.
            b.text = trimmed;
            b.line = lineNumber;
            b.column = 1 + static_cast<int>(trimmed.data() - current.data());
            // A tab moves on to the next multiple of 4: one blank and then a tab give 4, not 5.
            for (std::size_t k = 0; k < current.size() && (current[k] == ' ' || current[k] == '\t'); ++k)
                b.indent = current[k] == '\t' ? (b.indent / 4 + 1) * 4 : b.indent + 1;
            body.push_back(b);
        }
        const std::string shown = title.empty() ? std::string("(untitled)") : title;
        if (!terminated) ctx.Error(titleLine ? titleLine : headerLine, 1, "node '" + shown + "' is not terminated: expected '==='");
        if (title.empty()) {
            ctx.Error(bodyLine, 1, "node has no 'title:' header");
            title = "";
        }
        Dialogue::Node node;
        node.title = title;
        node.tags = std::move(tags);
        node.file = ctx.file;
        node.line = static_cast<std::uint32_t>(titleLine ? titleLine : headerLine);
        // Taken before the body is compiled. Nodes are laid out one after another, which lets Link
        // treat the next node's start as this one's end.
        node.start = static_cast<std::uint32_t>(ctx.program.code.size());
        if (!title.empty()) {
            // The first definition keeps the title. The duplicate is still compiled and added, so
            // that errors in its body are reported too.
            if (auto it = ctx.program.nodeIndex.find(title); it != ctx.program.nodeIndex.end()) {
                const Dialogue::Node& first = ctx.program.nodes[it->second];
                ctx.Error(titleLine, titleColumn, "duplicate node title '" + title + "' (first defined at " +
                                                      ctx.program.files[first.file] + ":" + std::to_string(first.line) + ")");
            } else {
                // The node is added at the end of this method, so the present size is the index it
                // will get.
                ctx.program.nodeIndex.emplace(title, static_cast<std::uint32_t>(ctx.program.nodes.size()));
                if (!ctx.options.speakerEndings.empty() &&
                    std::none_of(ctx.options.speakerEndings.begin(), ctx.options.speakerEndings.end(),
                                 [&](const std::string& e) { return title.ends_with(e); })) {
                    std::string endings;
                    // Joins the endings for the message: three of them read 'A', 'B' or 'C'.
                    for (std::size_t k = 0; k < ctx.options.speakerEndings.size(); ++k)
                        endings += (k ? (k + 1 == ctx.options.speakerEndings.size() ? " or " : ", ") : "") +
                                   ("'" + ctx.options.speakerEndings[k] + "'");
                    ctx.Report(Diagnostic::Severity::Warning, titleLine, titleColumn,
                               "node title '" + title + "' does not end in a speaker ending (" + endings + ")");
                }
            }
        }
        NodeCompiler(ctx, body).Compile(ctx.program.code);
        ctx.program.nodes.push_back(std::move(node));
    }

    CompileContext& ctx;
    std::string_view text;
    std::string_view current;
    std::size_t offset = 0;
    // ReadLine counts up before the line is used, so the first line is 1.
    int lineNumber = 0;
};

/// Resolves jumps to node indices, checks visited titles and warns of nodes no entry leads to.
void Link(CompileContext& ctx) {
    // Runs after the scripts are read, when each title is known. Jumps found here also become the
    // edges for the reachability search below.
    Program& p = ctx.program;
    std::vector<std::vector<std::uint32_t>> edges(p.nodes.size());
    for (std::size_t n = 0; n < p.nodes.size(); ++n) {
        const std::size_t end = n + 1 < p.nodes.size() ? p.nodes[n + 1].start : p.code.size();
        for (std::size_t pc = p.nodes[n].start; pc < end; ++pc) {
            Instruction& i = p.code[pc];
            if (i.op != Op::JumpNode) continue;
            const std::string_view title = p.Text(i.a);
            const std::int64_t target = p.FindNode(title);
            if (target < 0) {
                // Report takes the file name from the context, which still names the last script
                // read.
                ctx.file = p.nodes[n].file;
                ctx.Error(static_cast<int>(i.line), static_cast<int>(i.column), "jump to unknown node '" + std::string(title) + "'");
                continue;
            }
            // From here on `a` is a node index instead of a text index. A jump that was not found
            // keeps its text index, but its error stops the program from being handed out.
            i.a = static_cast<std::uint32_t>(target);
            edges[n].push_back(static_cast<std::uint32_t>(target));
        }
    }
    // Covers titles written as literals; one computed at run time cannot be checked here.
    for (const NodeReference& r : ctx.visitedReferences) {
        if (p.FindNode(p.Text(r.title)) >= 0) continue;
        ctx.file = r.file;
        ctx.Error(static_cast<int>(r.line), static_cast<int>(r.column), "visited test of unknown node '" + std::string(p.Text(r.title)) + "'");
    }
    std::vector<bool> reached(p.nodes.size(), false);
    std::deque<std::uint32_t> queue;
    for (std::size_t n = 0; n < p.nodes.size(); ++n) {
        // Nodes are stored in file order, so a change of file marks the first node of a script.
        const bool firstOfFile = n == 0 || p.nodes[n - 1].file != p.nodes[n].file;
        const auto& tags = p.nodes[n].tags;
        if (firstOfFile || std::find(tags.begin(), tags.end(), "start") != tags.end()) {
            reached[n] = true;
            queue.push_back(static_cast<std::uint32_t>(n));
        }
    }
    while (!queue.empty()) {
        const std::uint32_t n = queue.front();
        queue.pop_front();
        // A node is marked when it is queued, so it enters the queue once and jumps in a circle
        // still come to an end.
        for (std::uint32_t t : edges[n])
            if (!reached[t]) { reached[t] = true; queue.push_back(t); }
    }
    for (std::size_t n = 0; n < p.nodes.size(); ++n) {
        const std::int64_t named = p.FindNode(p.nodes[n].title);
        if (reached[n] || named != static_cast<std::int64_t>(n)) continue;  // duplicates are errors already
        ctx.file = p.nodes[n].file;
        ctx.Report(Diagnostic::Severity::Warning, static_cast<int>(p.nodes[n].line), 1,
                   "node '" + p.nodes[n].title + "' is unreachable: no <<jump>> leads to it from a start node (the first node of a file, or one tagged 'start')");
    }
}

}  // namespace

// Turns the scripts into one program with shared texts, functions and nodes. Scripts are read in
// the order given, and problems are collected in the result instead of being thrown at the caller.
CompileResult Compile(std::span<const SourceFile> sources, const CompileOptions& options) {
    CompileResult result;
    auto program = std::make_shared<Program>();
    CompileOptions bounded = options;
    // Works on a copy so the depth limit can be held between 1 and 256: 0 becomes 1 and 1000
    // becomes 256. The context keeps a reference to the copy, which lives until this function
    // returns.
    bounded.maxDepth = std::clamp(options.maxDepth, 1, 256);
    CompileContext ctx(*program, result.diagnostics, bounded);
    for (const SourceFile& source : sources) {
        ctx.file = static_cast<std::uint32_t>(program->files.size());
        // The name goes in before anything can be reported, since Report looks it up by index.
        program->files.push_back(source.name);
        if (source.text.size() > bounded.maxSourceBytes) {
            ctx.Error(1, 1, "script is too large: " + std::to_string(source.text.size()) + " bytes (the limit is " +
                                std::to_string(bounded.maxSourceBytes) + ")");
            // Just the oversized script is left out; the others are still read for their errors.
            continue;
        }
        FileCompiler(ctx, source.text).Compile();
    }
    Link(ctx);
    program->maxStack = StackNeed(program->code);
    // Warnings let the program through; a single error leaves `result.program` unset, so callers
    // must test it before use.
    if (!HasErrors(result.diagnostics)) result.program = std::move(program);
    return result;
}

}  // namespace Engine::Dialogue
