/*
 * Interprets a compiled program as a small state machine. Load binds the function slots and sizes
 * the buffers, and Begin, which needs a loaded program, only notes a target in nextNode and
 * nextPc. Next enters that target through Resume and then runs instructions until one has
 * something to present. Jumps, detours and node ends also just note a target, so after a
 * NodeComplete step CurrentNode still names the node just left. Halt returns to Idle from any
 * state, even from inside a called function.
 */
#include "engine/dialogue/execution.h"

#include <cmath>

#include "engine/dialogue/function_library.h"
#include "engine/dialogue/variable_store.h"
#include "engine/dialogue/visit_record.h"
#include "engine/log/log.h"

namespace Engine::Dialogue {

Execution::Execution(const FunctionLibrary& library, VariableStore& variables, VisitRecord& visits)
    : library(library), variables(variables), visits(visits) {}

Status Execution::Load(std::shared_ptr<const Program> loaded) {
    Halt();
    // Slots are bound into a local list first, so a missing function leaves the earlier program
    // and its slots in place, though its run has already been halted.
    std::vector<const Function*> bound;
    for (const std::string& name : loaded->functions) {
        const Function* f = library.Find(name);
        if (!f) return Status::Fail(ErrorCode::NotFound, "the dialogue calls function '" + name + "', which is not registered");
        bound.push_back(f);
    }
    program = std::move(loaded);
    functions = std::move(bound);
    // Push writes without a bounds check, so the stack must be sized from the program before
    // anything runs.
    stack.assign(program->maxStack + 1, Value());
    optionKeys.reserve(program->maxOptions);
    optionTargets.reserve(program->maxOptions);
    lineValues.assign(program->maxLineValues, LineValue{});
    // Detour refuses to go past this depth, so its push_back does not reallocate.
    returns.reserve(kMaxDetourDepth);
    return {};
}

Status Execution::Begin(std::string_view start) {
    Halt();
    if (!program) return Status::Fail(ErrorCode::Refused, "no dialogue is loaded");
    const std::int64_t found = program->FindNode(start);
    if (found < 0) return Status::Fail(ErrorCode::NotFound, "no node titled '" + std::string(start) + "'");
    // The run only starts with the following call of Next; until then CurrentNode is still empty.
    nextNode = static_cast<std::uint32_t>(found);
    nextPc = program->nodes[nextNode].start;
    state = State::EnteringNode;
    return {};
}

void Execution::Halt() {
    state = State::Idle;
    node = -1;
    top = 0;
    // Clearing keeps the capacity reserved by Load, so the next run can reuse it.
    optionKeys.clear();
    optionTargets.clear();
    regularOptions = 0;
    returns.clear();
    // Resets the values in use so they don't hold on to texts; this needs the old count, which is
    // therefore zeroed last.
    for (std::uint32_t k = 0; k < lineValueCount; ++k) lineValues[k].Value = Value();
    lineValueCount = 0;
}

std::string_view Execution::CurrentNode() const {
    return node >= 0 ? std::string_view(program->nodes[static_cast<std::size_t>(node)].title) : std::string_view();
}

bool Execution::Choose(int index) {
    // A refused index changes nothing, so the set keeps waiting and the caller can choose again.
    if (state != State::Choosing || index < 0 || static_cast<std::size_t>(index) >= optionTargets.size()) return false;
    pc = optionTargets[static_cast<std::size_t>(index)];
    optionKeys.clear();
    optionTargets.clear();
    regularOptions = 0;
    state = State::Running;
    return true;
}

// Only logs; the caller decides whether the run goes on. It needs a current node, because it
// indexes the nodes with it.
void Execution::RuntimeError(const Instruction& at, std::string_view message) const {
    const Node& n = program->nodes[static_cast<std::size_t>(node)];
    Log::Error(program->files[n.file] + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
               std::string(message) + " (node '" + n.title + "')");
}

Step Execution::LeaveNode(std::string_view next) {
    // Callers have changed only nextNode by now, so this still records the node being left.
    visits.Add(CurrentNode());
    return {StepKind::NodeComplete, next};
}

Step Execution::EndNode() {
    if (returns.empty()) {
        state = State::Ending;
        return LeaveNode({});
    }
    // Copied before pop_back, which destroys the element.
    const Return back = returns.back();
    returns.pop_back();
    nextNode = back.node;
    nextPc = back.pc;
    state = State::EnteringNode;
    return LeaveNode(program->nodes[back.node].title);
}

Step Execution::Detour(const Instruction& at) {
    if (returns.size() >= kMaxDetourDepth) {
        // Reported before Halt, which sets node to -1 and would leave RuntimeError without a node
        // to index. With 32 detours under way, the next one ends here, and the default Step
        // returned is End.
        RuntimeError(at, "detours are nested more than " + std::to_string(kMaxDetourDepth) + " deep; the dialogue ends");
        Halt();
        return {};
    }
    // The return goes to the instruction after the detour: one at pc 7 comes back to 8.
    returns.push_back({static_cast<std::uint32_t>(node), pc + 1});
    nextNode = at.a;
    nextPc = program->nodes[at.a].start;
    state = State::EnteringNode;
    return LeaveNode(program->nodes[at.a].title);
}

// The helpers of Next are inlined into its loop: stepping is the runtime's hot
// path, and as calls they cost a fifth of a step (bench_engine_dialogue).
[[gnu::always_inline]] inline void Execution::TakeLineValues(const Instruction& line) {
    if (line.b == 0 && lineValueCount == 0) return;  // most lines give no values
    // Drops what the previous line left beyond this one's count: after a line with 3 values, a
    // line with 1 resets slots 1 and 2.
    for (std::uint32_t k = line.b; k < lineValueCount; ++k) lineValues[k].Value = Value();
    lineValueCount = line.b;
    // The values were pushed in script order, so once top is lowered the first one lies at
    // stack[top].
    top -= line.b;
    for (std::uint32_t k = 0; k < line.b; ++k) {
        // For a Line instruction, offset is the start of its names in the shared name table and
        // not a jump distance.
        lineValues[k].Name = program->Text(program->lineValueNames[static_cast<std::size_t>(line.offset) + k]);
        lineValues[k].Value = std::move(stack[top + k]);
    }
}

[[gnu::always_inline]] inline Value Execution::ReadVariable(const Instruction& at) {
    Value v = variables.GetValue(*program->texts[at.a]);
    // b holds the declaration's index plus one, so 3 reads declarations[2] and 0 means there is no
    // declaration to fall back on.
    if (v.IsNull() && at.b > 0) return program->declarations[at.b - 1u].initial;
    return v;
}

[[gnu::always_inline]] inline bool Execution::Resume() {
    switch (state) {
        case State::Idle: return false;
        // The last NodeComplete has already been given, so this call cleans up and Next answers
        // End.
        case State::Ending: Halt(); return false;
        case State::Choosing:
            Log::Error("dialogue: an option set was left without a choice; the dialogue ends");
            Halt();
            return false;
        case State::EnteringNode:
            node = nextNode;
            pc = nextPc;
            state = State::Running;
            return true;
        case State::Running: return true;
    }
    return false;
}

[[gnu::always_inline]] inline void Execution::Compute(const Instruction& i) {
    switch (i.op) {
        case Op::PushNumber: Push(Value(i.number)); break;
        case Op::PushString: Push(Value(program->texts[i.a])); break;
        case Op::PushBool: Push(Value(i.a != 0)); break;
        case Op::PushNull: Push(NullValue()); break;
        case Op::PushVariable: Push(ReadVariable(i)); break;
        case Op::Store: variables.SetValue(*program->texts[i.a], Pop()); break;
        case Op::Pop: --top; break;
        case Op::Negate: stack[top - 1] = Value(-stack[top - 1].AsNumber()); break;
        case Op::Not: stack[top - 1] = Value(!stack[top - 1].AsBool()); break;
        case Op::ToBool: stack[top - 1] = Value(stack[top - 1].AsBool()); break;
        case Op::Binary: {
            // The right operand was pushed last and comes off first; the result then replaces the
            // left one in place.
            Value right = Pop();
            stack[top - 1] = Binary(static_cast<BinaryOp>(i.a), stack[top - 1], right, i);
            break;
        }
        case Op::Call: {
            const Function& f = *functions[i.a];
            // Lowering top first makes stack[top] the first argument, so the function reads its
            // arguments straight from the stack without a copy.
            top -= i.b;
            Value result = f.body ? f.body(std::span<const Value>(stack.data() + top, i.b)) : Value();
            // The argument slots are emptied before the Push, which writes into the first of them;
            // the other way round would wipe the result.
            for (std::uint32_t k = 0; k < i.b; ++k) stack[top + k] = Value();
            if (i.c && state != State::Idle) Push(result);  // Idle: the function ended the run
            break;
        }
        case Op::Visited: stack[top - 1] = Value(visits.Count(stack[top - 1].TextView()) > 0); break;
        case Op::VisitedCount: stack[top - 1] = Value(static_cast<float>(visits.Count(stack[top - 1].TextView()))); break;
        case Op::Mark: visits.Add(program->Text(i.a)); break;
        default: break;
    }
}

[[gnu::always_inline]] inline bool Execution::Branch(const Instruction& i) {
    switch (i.op) {
        // This form takes its value off the stack whether it jumps or not.
        case Op::JumpIfFalse: return !Pop().AsBool();
        case Op::JumpIfFalseKeep:
        case Op::JumpIfTrueKeep: {
            const bool jumpOn = i.op == Op::JumpIfTrueKeep;
            if (stack[top - 1].AsBool() == jumpOn) {
                // The jump skips the right side of an 'and' or 'or', so the tested value stays as
                // the result, turned into a plain bool. Without the jump it is dropped and the
                // right side takes its slot.
                stack[top - 1] = Value(jumpOn);
                return true;
            }
            --top;
            return false;
        }
        default: return true;  // Goto
    }
}

Step Execution::Next() {
    if (!Resume()) return {};
    for (;;) {
        const Instruction& i = program->code[pc];
        switch (i.op) {
            case Op::JumpIfFalse:
            case Op::JumpIfFalseKeep:
            case Op::JumpIfTrueKeep:
            case Op::Goto:
                // Offsets count from the jump itself: offset 4 at pc 10 leads to 14, and a jump
                // not taken leads to 11. The continue skips the increment at the end of the loop.
                pc += Branch(i) ? i.offset : 1;
                continue;
            case Op::Line:
                TakeLineValues(i);
                // pc moves on before returning, or the next call would present the same line
                // again.
                ++pc;
                return {StepKind::Line, program->Text(i.a)};
            case Op::AddOption:
                // Only options added earlier in the set count here, so the order of the AddOption
                // instructions matters.
                if (i.c && regularOptions > 0) break;  // a fallback, and another option shows
                regularOptions += i.c ? 0 : 1;
                optionKeys.push_back(program->Text(i.a));
                optionTargets.push_back(pc + i.offset);
                break;
            case Op::ShowOptions:
                regularOptions = 0;
                // With no option to show, the run goes on past the set instead of waiting for a
                // choice that cannot be made.
                if (optionKeys.empty()) break;
                ++pc;
                state = State::Choosing;
                return {StepKind::Options, {}};
            case Op::Command: ++pc; return {StepKind::Command, program->Text(i.a)};
            case Op::JumpNode:
                // The returns stay untouched, so a jump inside a detour still comes back to the
                // detouring node when the node jumped to ends.
                nextNode = i.a;
                nextPc = program->nodes[i.a].start;
                state = State::EnteringNode;
                return LeaveNode(program->nodes[i.a].title);
            case Op::Detour: return Detour(i);
            // Clearing the returns ends the whole dialogue even from inside a detour, where
            // EndNode would go back.
            case Op::Stop: returns.clear(); state = State::Ending; return LeaveNode({});
            case Op::EndNode: return EndNode();
            default:
                Compute(i);
                if (state == State::Idle) return {};  // a function ended the run
                break;
        }
        ++pc;
    }
}

Value Execution::Binary(BinaryOp op, const Value& left, const Value& right, const Instruction& at) {
    switch (op) {
        case BinaryOp::Add:
            if (left.Kind() == ValueKind::String || right.Kind() == ValueKind::String)
                return Value(left.AsText() + right.AsText());
            return Value(left.AsNumber() + right.AsNumber());
        case BinaryOp::Subtract: return Value(left.AsNumber() - right.AsNumber());
        case BinaryOp::Multiply: return Value(left.AsNumber() * right.AsNumber());
        case BinaryOp::Divide:
        case BinaryOp::Modulo: {
            const float divisor = right.AsNumber();
            // Caught before dividing, which would otherwise give infinity or NaN; the error is
            // logged and the dialogue goes on.
            if (divisor == 0) {
                RuntimeError(at, op == BinaryOp::Divide ? "division by zero gives 0" : "modulo by zero gives 0");
                return Value(0.0f);
            }
            // fmod keeps the sign of the left side: -7 % 3 gives -1.
            return Value(op == BinaryOp::Divide ? left.AsNumber() / divisor : std::fmod(left.AsNumber(), divisor));
        }
        case BinaryOp::Equal: return Value(left == right);
        case BinaryOp::NotEqual: return Value(!(left == right));
        default: break;
    }
    int order;
    if (left.Kind() == ValueKind::String && right.Kind() == ValueKind::String) {
        // Texts compare by their bytes, so "Zoe" comes before "adam".
        const int c = left.TextView().compare(right.TextView());
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        const float a = left.AsNumber(), b = right.AsNumber();
        // NaN is neither less nor greater, so without this the order would come out as 0 and '<='
        // and '>=' would be true.
        if (std::isnan(a) || std::isnan(b)) return Value(false);
        order = a < b ? -1 : (a > b ? 1 : 0);
    }
    switch (op) {
        case BinaryOp::Less: return Value(order < 0);
        case BinaryOp::LessEqual: return Value(order <= 0);
        case BinaryOp::Greater: return Value(order > 0);
        // Only GreaterEqual is left here, as the first switch has returned for the other
        // operators.
        default: return Value(order >= 0);
    }
}

}  // namespace Engine::Dialogue
