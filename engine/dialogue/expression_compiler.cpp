// Expressions: precedence climbing over one command's tokens, with the kinds
// the compiler can prove checked as it goes.
#include <algorithm>

#include "engine/dialogue/compile_context.h"
#include "engine/dialogue/function_library.h"

namespace Engine::Dialogue {

// Maps a value's kind at run time to what the compiler may assume about it. A Variable kind proves
// nothing about the value, so it becomes Unknown and the checks let it through.
StaticType StaticTypeOf(ValueKind kind) {
    switch (kind) {
        case ValueKind::Number: return StaticType::Number;
        case ValueKind::String: return StaticType::String;
        case ValueKind::Bool: return StaticType::Bool;
        case ValueKind::Null: return StaticType::Null;
        case ValueKind::Variable: return StaticType::Unknown;
    }
    return StaticType::Unknown;
}

// The names carry their article because messages put them straight into a sentence, as in "cannot
// apply '-' to a text".
std::string_view TypeName(StaticType type) {
    switch (type) {
        case StaticType::Number: return "a number";
        case StaticType::String: return "a text";
        case StaticType::Bool: return "a bool";
        case StaticType::Null: return "null";
        case StaticType::Unknown: return "a value";
    }
    return "a value";
}

namespace {

StaticType FromResult(ResultKind kind) {
    switch (kind) {
        case ResultKind::Number: return StaticType::Number;
        case ResultKind::Bool: return StaticType::Bool;
        case ResultKind::String: return StaticType::String;
        // EmitCall refuses such a function where its result is kept, so this Null reaches no
        // surrounding expression.
        case ResultKind::None: return StaticType::Null;
    }
    return StaticType::Unknown;
}

StaticType FromParameter(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Number: return StaticType::Number;
        case ParameterKind::String: return StaticType::String;
        case ParameterKind::Bool: return StaticType::Bool;
        // Unknown makes EmitCall skip the kind check for this argument.
        case ParameterKind::Any: return StaticType::Unknown;
    }
    return StaticType::Unknown;
}

std::string_view OperatorText(BinaryOp op) {
    // Indexed by the operator's number, so the texts must stand in the order of BinaryOp's
    // enumerators; a new operator needs its text at the matching place.
    static constexpr std::string_view texts[] = {"+", "-", "*", "/", "%", "==", "!=", "<", "<=", ">", ">="};
    return texts[static_cast<int>(op)];
}

// An operand whose kind is unknown until run time passes every check it could pass.
bool MaybeNumber(StaticType t) { return t == StaticType::Unknown || t == StaticType::Number; }
// Unknown passes along with numbers and texts, since it may turn out to be either.
bool Orderable(StaticType t) { return t != StaticType::Bool && t != StaticType::Null; }

/// Whether `left op right` may run, as far as the kinds known before run time tell.
bool OperandsFit(BinaryOp op, StaticType left, StaticType right) {
    // True only when both kinds are proven, which is when comparing them with each other means
    // something.
    const bool known = left != StaticType::Unknown && right != StaticType::Unknown;
    switch (op) {
        case BinaryOp::Add:  // a text on either side joins; else two numbers
            return left == StaticType::String || right == StaticType::String || (MaybeNumber(left) && MaybeNumber(right));
        case BinaryOp::Subtract:
        case BinaryOp::Multiply:
        case BinaryOp::Divide:
        case BinaryOp::Modulo: return MaybeNumber(left) && MaybeNumber(right);
        case BinaryOp::Equal:
        case BinaryOp::NotEqual:  // null compares with anything
            // Comparing a number with a text fails, while a number against null or against an
            // unknown kind passes.
            return !known || left == right || left == StaticType::Null || right == StaticType::Null;
        default:  // ordering: two numbers or two texts
            // Both sides must be orderable on their own, so a bool fails even beside an unknown
            // kind; two known kinds must also match.
            return Orderable(left) && Orderable(right) && (!known || left == right);
    }
}

/// The kind `left op right` yields, fitting or not, so checking goes on past a mismatch.
StaticType ResultOf(BinaryOp op, StaticType left, StaticType right) {
    switch (op) {
        case BinaryOp::Add:
            if (left == StaticType::String || right == StaticType::String) return StaticType::String;
            // With one side unknown the sum may still turn out to be a text at run time, so only
            // two known kinds prove a number.
            return left != StaticType::Unknown && right != StaticType::Unknown ? StaticType::Number : StaticType::Unknown;
        case BinaryOp::Subtract:
        case BinaryOp::Multiply:
        case BinaryOp::Divide:
        case BinaryOp::Modulo: return StaticType::Number;
        default: return StaticType::Bool;
    }
}

// Parses by recursive descent and emits stack code along the way. Or calls And, then Comparison,
// Additive, Multiplicative, Unary and Primary, each binding tighter than the one before. Operands
// are emitted before their operator: 1 + 2 * 3 becomes push 1, push 2, push 3, Binary '*', Binary
// '+'. Each method returns the kind its code leaves on the stack. The code relies on ctx.Fail not
// returning, since no path here recovers from an error.
class ExpressionCompiler {
public:
    // pos is the caller's own variable, so after parsing it stands on the first token that is not
    // part of the expression.
    ExpressionCompiler(CompileContext& ctx, const std::vector<Token>& tokens, std::size_t& pos, int line,
                       std::vector<Instruction>& out)
        : ctx(ctx), tokens(tokens), pos(pos), line(line), out(out) {}

    StaticType Or(int depth) {
        StaticType left = And(depth);
        while (Peek().kind == TokenKind::Or) {
            ++pos;
            // The target is not known until the right side is compiled, so the jump is emitted now
            // and patched after it. For $a or $b the code is push, jump at index 1, push, ToBool;
            // the offset becomes 4 - 1 = 3 and leads just past ToBool.
            const std::size_t jump = Emit(Op::JumpIfTrueKeep);
            // The operand's kind is ignored, because ToBool turns any value into a truth value.
            And(depth);
            Emit(Op::ToBool);
            Patch(jump);
            // Set only when an 'or' was found; a lone operand keeps its own kind, so a number
            // stays a number for the caller.
            left = StaticType::Bool;
        }
        return left;
    }

    StaticType Unary(int depth) {
        // Each sign or 'not' recurses one level deeper, so a long row of them meets the limit
        // instead of using up the native stack.
        Enter(depth);
        const Token& t = Peek();
        if (t.kind == TokenKind::Minus) {
            ++pos;
            // The operand is a Unary and not a whole product, so -$a * 2 negates $a first and
            // multiplies afterwards.
            StaticType operand = Unary(depth + 1);
            if (operand != StaticType::Unknown && operand != StaticType::Number)
                ctx.Fail(DiagnosticCode::TypeMismatch, line, t.column, "cannot apply '-' to " + std::string(TypeName(operand)));
            Emit(Op::Negate, t.column);
            return StaticType::Number;
        }
        if (t.kind == TokenKind::Not) {
            ++pos;
            // Binds tighter than comparisons: not $a == $b reads as (not $a) == $b. Any kind is
            // accepted, as the instruction tests it as a bool.
            Unary(depth + 1);
            Emit(Op::Not, t.column);
            return StaticType::Bool;
        }
        return Primary(depth);
    }

private:
    // Past the end this keeps giving the last token, so looking ahead cannot run out of the list.
    // The list must hold at least one token, or size() - 1 would wrap around.
    const Token& Peek() const { return tokens[std::min(pos, tokens.size() - 1)]; }

    void Enter(int depth) {
        // A depth equal to the limit is still allowed; only the next level fails.
        if (depth > ctx.options.maxDepth)
            ctx.Fail(DiagnosticCode::TooDeep, line, Peek().column, "nesting is too deep (more than " + std::to_string(ctx.options.maxDepth) + " levels)");
    }

    std::size_t Emit(Op op, int column = 0) {
        Instruction i;
        i.op = op;
        i.line = static_cast<std::uint32_t>(line);
        i.column = static_cast<std::uint32_t>(column);
        out.push_back(i);
        // Gives an index and not a reference, because later instructions may move the vector's
        // storage while a jump still waits for its patch.
        return out.size() - 1;
    }
    // Counted from the jump itself, the way Execution::Next adds it to pc. It must be called once
    // the skipped code is complete, as the target is the end of the code so far.
    void Patch(std::size_t jump) { out[jump].offset = static_cast<std::int32_t>(out.size() - jump); }

    StaticType And(int depth) {
        StaticType left = Comparison(depth);
        // Further operands are taken in this loop at the same depth, so a long chain of 'and' does
        // not count as nesting.
        while (Peek().kind == TokenKind::And) {
            ++pos;
            // A false left side stays as the result and skips the right side, so functions called
            // there do not run.
            const std::size_t jump = Emit(Op::JumpIfFalseKeep);
            Comparison(depth);
            Emit(Op::ToBool);
            Patch(jump);
            left = StaticType::Bool;
        }
        return left;
    }

    // Sets op only when it returns true; the loop in Comparison reads op only then.
    static bool ComparisonOp(TokenKind kind, BinaryOp& op) {
        switch (kind) {
            case TokenKind::Equal: op = BinaryOp::Equal; return true;
            case TokenKind::NotEqual: op = BinaryOp::NotEqual; return true;
            case TokenKind::Less: op = BinaryOp::Less; return true;
            case TokenKind::LessEqual: op = BinaryOp::LessEqual; return true;
            case TokenKind::Greater: op = BinaryOp::Greater; return true;
            case TokenKind::GreaterEqual: op = BinaryOp::GreaterEqual; return true;
            default: return false;
        }
    }

    StaticType Comparison(int depth) {
        StaticType left = Additive(depth);
        BinaryOp op;
        while (ComparisonOp(Peek().kind, op)) {
            // Taken before moving on, so that a mismatch is reported at the operator and not at
            // the right operand.
            const int column = Peek().column;
            ++pos;
            StaticType right = Additive(depth);
            Check(op, left, right, column);
            EmitBinary(op, column);
            // Chains group from the left, so 1 < 2 < 3 compares a bool with 3 next and fails as a
            // mismatch, while 1 == 1 == true passes.
            left = StaticType::Bool;
        }
        // Checked after the operands, where a single '=' would otherwise just end the expression
        // and leave the caller with a less helpful message.
        if (Peek().kind == TokenKind::Assign)
            ctx.Fail(DiagnosticCode::Syntax, line, Peek().column, "unexpected '=' in an expression (did you mean '=='?)");
        return left;
    }

    StaticType Additive(int depth) {
        StaticType left = Multiplicative(depth);
        while (Peek().kind == TokenKind::Plus || Peek().kind == TokenKind::Minus) {
            const BinaryOp op = Peek().kind == TokenKind::Plus ? BinaryOp::Add : BinaryOp::Subtract;
            const int column = Peek().column;
            ++pos;
            StaticType right = Multiplicative(depth);
            // The result becomes the left side of the next operator, so 10 - 4 - 3 is (10 - 4) - 3
            // = 3, and a sum that has met a text stays a text.
            left = Check(op, left, right, column);
            EmitBinary(op, column);
        }
        return left;
    }

    StaticType Multiplicative(int depth) {
        StaticType left = Unary(depth);
        // The three operators share one level and group from the left: 8 / 4 * 2 gives 4, not 1.
        while (Peek().kind == TokenKind::Star || Peek().kind == TokenKind::Slash || Peek().kind == TokenKind::Percent) {
            const BinaryOp op = Peek().kind == TokenKind::Star    ? BinaryOp::Multiply
                                : Peek().kind == TokenKind::Slash ? BinaryOp::Divide
                                                                  : BinaryOp::Modulo;
            const int column = Peek().column;
            ++pos;
            StaticType right = Unary(depth);
            left = Check(op, left, right, column);
            EmitBinary(op, column);
        }
        return left;
    }

    void EmitBinary(BinaryOp op, int column) {
        std::size_t at = Emit(Op::Binary, column);
        // The operator travels in a, from where Execution::Compute casts it back. The column is
        // the operator's, so a division by zero is reported at its sign.
        out[at].a = static_cast<std::uint32_t>(op);
    }

    /// The result kind of `left op right`, failing on a mismatch both kinds prove.
    StaticType Check(BinaryOp op, StaticType left, StaticType right, int column) {
        if (!OperandsFit(op, left, right))
            ctx.Fail(DiagnosticCode::TypeMismatch, line, column, "type mismatch: cannot apply '" + std::string(OperatorText(op)) + "' to " +
                                       std::string(TypeName(left)) + " and " + std::string(TypeName(right)));
        return ResultOf(op, left, right);
    }

    StaticType Primary(int depth) {
        const Token& t = Peek();
        switch (t.kind) {
            case TokenKind::Number: {
                ++pos;
                out[Emit(Op::PushNumber, t.column)].number = t.number;
                return StaticType::Number;
            }
            case TokenKind::String: {
                ++pos;
                out[Emit(Op::PushString, t.column)].a = ctx.Intern(t.text);
                return StaticType::String;
            }
            case TokenKind::Variable: {
                ++pos;
                const VariableInfo& variable = UseVariable(ctx, t, line);
                Instruction& push = out[Emit(Op::PushVariable, t.column)];
                push.a = ctx.Intern(t.text);
                // Stored plus one so that 0 can mean no declaration: index 2 is kept as 3, and
                // ReadVariable takes the one off again before looking up the initial value.
                push.b = static_cast<std::uint16_t>(variable.declaration + 1);
                return variable.type;
            }
            case TokenKind::LeftParen: {
                ++pos;
                // Parentheses start again at the loosest level, one step deeper, and emit nothing
                // themselves; the order of the code alone carries the grouping.
                StaticType inner = ExpressionAt(depth + 1);
                Expect(TokenKind::RightParen, "')' to close '('");
                return inner;
            }
            case TokenKind::Identifier: {
                // These words are taken before calls are considered, so a function registered as
                // true, false or null cannot be called from an expression.
                if (t.text == "true" || t.text == "false") {
                    ++pos;
                    out[Emit(Op::PushBool, t.column)].a = t.text == "true";
                    return StaticType::Bool;
                }
                if (t.text == "null") {
                    ++pos;
                    Emit(Op::PushNull, t.column);
                    return StaticType::Null;
                }
                return Call(depth);
            }
            default:
                ctx.Fail(DiagnosticCode::Syntax, line, t.column, "expected a value, found " + std::string(TokenName(t.kind)));
        }
    }

    StaticType ExpressionAt(int depth) {
        // Checked before going down the levels, so nested parentheses and arguments stop at the
        // limit.
        Enter(depth);
        return Or(depth);
    }

    void Expect(TokenKind kind, const char* what) {
        if (Peek().kind != kind)
            ctx.Fail(DiagnosticCode::Syntax, line, Peek().column, std::string("expected ") + what + ", found " + std::string(TokenName(Peek().kind)));
        // Reached only when the token matched, which it then consumes.
        ++pos;
    }

    StaticType Call(int depth) {
        const Token& name = Peek();
        ++pos;
        // A bare name has no meaning in an expression, so the message points at the name and not
        // at the token after it.
        if (Peek().kind != TokenKind::LeftParen)
            ctx.Fail(DiagnosticCode::Syntax, line, name.column, "unexpected name '" + name.text + "' (a function call needs '(' after the name; variables start with '$')");
        ++pos;
        std::vector<StaticType> arguments;
        // An empty list skips the loop. After a comma another expression must follow, so f(1,)
        // fails on the closing parenthesis.
        if (Peek().kind != TokenKind::RightParen) {
            for (;;) {
                const std::size_t first = pos;
                arguments.push_back(ExpressionAt(depth + 1));
                // Only a title written as a single text token is known now, so only that is noted
                // for checking against the nodes. visited("Shop") moves pos by one and is noted;
                // visited("Sh" + "op") moves it by three and is not.
                if ((name.text == "visited" || name.text == "visited_count") && arguments.size() == 1 &&
                    pos == first + 1 && tokens[first].kind == TokenKind::String) {
                    ctx.visitedReferences.push_back({ctx.Intern(tokens[first].text), ctx.file,
                                                     static_cast<std::uint32_t>(line),
                                                     static_cast<std::uint32_t>(tokens[first].column)});
                }
                if (Peek().kind != TokenKind::Comma) break;
                ++pos;
            }
        }
        Expect(TokenKind::RightParen, "')' or ',' in the call's arguments");
        StaticType result = StaticType::Unknown;
        // The arguments' code is already in out, so at run time they lie on the stack in order
        // when the call is reached.
        EmitCall(ctx, name.text, arguments, true, line, name.column, out, &result);
        return result;
    }

    CompileContext& ctx;
    const std::vector<Token>& tokens;
    std::size_t& pos;
    int line;
    std::vector<Instruction>& out;
};

}  // namespace

// Checks a call against its function and emits it after the arguments' code. With keepResult false
// the call leaves nothing on the stack, as a statement needs; result may be null when the caller
// has no use for the kind.
void EmitCall(CompileContext& ctx, std::string_view name, const std::vector<StaticType>& arguments, bool keepResult,
              int line, int column, std::vector<Instruction>& out, StaticType* result) {
    // The reference is valid only until the next instruction is added, so it must be filled in at
    // once.
    auto emit = [&](Op op) -> Instruction& {
        Instruction i;
        i.op = op;
        i.line = static_cast<std::uint32_t>(line);
        i.column = static_cast<std::uint32_t>(column);
        out.push_back(i);
        return out.back();
    };
    auto countError = [&](int wanted) {
        ctx.Fail(DiagnosticCode::ArgumentCount, line, column, "wrong argument count: '" + std::string(name) + "' takes " + std::to_string(wanted) +
                                   (wanted == 1 ? " argument" : " arguments") + ", given " + std::to_string(arguments.size()));
    };
    // Handled before the library is asked, so a registered function with one of these names is not
    // reached.
    if (name == "visited" || name == "visited_count") {
        // Must come first, since the next check reads arguments[0].
        if (arguments.size() != 1) countError(1);
        if (arguments[0] != StaticType::Unknown && arguments[0] != StaticType::String)
            ctx.Fail(DiagnosticCode::TypeMismatch, line, column, "type mismatch: argument 1 of '" + std::string(name) + "' must be a text (a node title), not " +
                                       std::string(TypeName(arguments[0])));
        emit(name == "visited" ? Op::Visited : Op::VisitedCount);
        // These instructions always replace the title with a result, so a statement has to drop it
        // to leave the stack as it was.
        if (!keepResult) emit(Op::Pop);
        if (result) *result = name == "visited" ? StaticType::Bool : StaticType::Number;
        return;
    }
    // Without a library every name but the two built-in ones counts as unknown.
    const Function* f = ctx.options.library ? ctx.options.library->Find(name) : nullptr;
    if (!f) {
        std::vector<std::string_view> names = {"visited", "visited_count"};
        if (ctx.options.library)
            for (const Function& known : ctx.options.library->Functions()) names.push_back(known.name);
        const std::string_view near = NearestName(name, names);
        ctx.Fail(DiagnosticCode::UnknownFunction, line, column, "unknown function '" + std::string(name) + "'" +
                                                                    (near.empty() ? "" : " (did you mean '" + std::string(near) + "'?)"));
    }
    // The count is settled before the loop below, which reads an argument for each parameter.
    if (static_cast<int>(arguments.size()) != f->parameterCount) countError(f->parameterCount);
    for (std::size_t k = 0; k < f->parameters.size(); ++k) {
        const StaticType wanted = FromParameter(f->parameters[k]);
        // Fails only when both kinds are known and differ; an argument of unknown kind is let
        // through to run time.
        if (wanted != StaticType::Unknown && arguments[k] != StaticType::Unknown && arguments[k] != wanted)
            ctx.Fail(DiagnosticCode::TypeMismatch, line, column, "type mismatch: argument " + std::to_string(k + 1) + " of '" + std::string(name) +
                                       "' must be " + std::string(TypeName(wanted)) + ", not " + std::string(TypeName(arguments[k])));
    }
    if (keepResult && f->result == ResultKind::None)
        ctx.Fail(DiagnosticCode::NoResult, line, column, "function '" + std::string(name) + "' returns nothing, so it cannot be used in an expression; call it as a statement: <<" +
                                   std::string(name) + " ...>>");
    Instruction& call = emit(Op::Call);
    // The slot indexes the program's function list, which Execution::Load binds to the library by
    // name. With b = 2 and c = 1, the call takes two values off the stack and leaves one.
    call.a = ctx.FunctionSlot(name);
    call.b = static_cast<std::uint16_t>(arguments.size());
    call.c = keepResult ? 1 : 0;
    if (result) *result = FromResult(f->result);
}

StaticType CompileExpression(CompileContext& ctx, const std::vector<Token>& tokens, std::size_t& pos, int line,
                             int depth, std::vector<Instruction>& out) {
    ExpressionCompiler compiler(ctx, tokens, pos, line, out);
    // The caller's own nesting comes in through depth, so it counts toward the same limit as the
    // expression's.
    if (depth > ctx.options.maxDepth)
        ctx.Fail(DiagnosticCode::TooDeep, line, tokens[pos].column, "nesting is too deep (more than " + std::to_string(ctx.options.maxDepth) + " levels)");
    return compiler.Or(depth);
}

StaticType CompileTerm(CompileContext& ctx, const std::vector<Token>& tokens, std::size_t& pos, int line, int depth,
                       std::vector<Instruction>& out) {
    ExpressionCompiler compiler(ctx, tokens, pos, line, out);
    // Reads a single operand with its signs and leaves any operator after it: of $a + 1 only $a is
    // taken, and pos stays on the '+'. A larger expression has to stand in parentheses.
    return compiler.Unary(depth);
}

// Finds the deepest stack the code reaches by walking it once from top to bottom as if no jump
// were taken. 1 + 2 * 3 goes through 1, 2, 3, 2, 1 and needs 3 slots. An instruction that changes
// the stack must be counted here too, because Execution writes to the stack without checking its
// size.
std::uint32_t StackNeed(const std::vector<Instruction>& code) {
    std::int64_t depth = 0, deepest = 0;
    for (const Instruction& i : code) {
        switch (i.op) {
            case Op::PushNumber:
            case Op::PushString:
            case Op::PushBool:
            case Op::PushNull:
            case Op::PushVariable: ++depth; break;
            case Op::Store:
            case Op::Pop:
            case Op::Binary:
            case Op::JumpIfFalse:
            case Op::JumpIfFalseKeep:
            // Counted as popping, which holds when the jump is not taken. The skipped right side
            // adds one value back, so both ways arrive at the target with the same depth.
            case Op::JumpIfTrueKeep: --depth; break;
            // Takes b arguments and adds the result if it is kept: two arguments and a kept result
            // change the depth by -1.
            case Op::Call: depth += i.c - static_cast<std::int64_t>(i.b); break;
            case Op::Line: depth -= i.b; break;
            // Instructions such as Negate, Not and ToBool replace the top value in place, so the
            // depth stays the same.
            default: break;
        }
        deepest = std::max(deepest, depth);
    }
    return static_cast<std::uint32_t>(deepest);
}

}  // namespace Engine::Dialogue
