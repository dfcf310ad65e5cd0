/*
 * Interprets a compiled program as a stack machine that pauses whenever there is something to
 * present. Load binds the function slots and sizes the stack, Begin selects a node, and repeated
 * Next calls run instructions until one returns a step. The state field carries the run between
 * calls: it says whether Next resumes at pc, enters nextNode, or finishes. An option set must be
 * answered through Choose before the next call, or the run ends. Variables and visits live in
 * objects held by reference, so they must outlive the execution.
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

// Ends any current run first, even if binding then fails. Slots are collected in a local list, so
// a failure leaves the previous program and its bindings in place. The program must not be null.
bool Execution::Load(std::shared_ptr<const Program> loaded, std::string& error) {
    Halt();
    std::vector<const Function*> bound;
    for (const std::string& name : loaded->functions) {
        const Function* f = library.Find(name);
        if (!f) {
            error = "the dialogue calls function '" + name + "', which is not registered";
            return false;
        }
        // Same order as the program's function list, because Call uses its operand as an index
        // into both.
        bound.push_back(f);
    }
    program = std::move(loaded);
    functions = std::move(bound);
    // Push does no bounds check, so the stack relies on the program's maxStack being right.
    stack.assign(program->maxStack + 1, Value());
    optionKeys.reserve(program->maxOptions);
    optionTargets.reserve(program->maxOptions);
    return true;
}

bool Execution::Begin(std::string_view start, std::string& error) {
    Halt();
    const std::int64_t found = program ? program->FindNode(start) : -1;
    if (found < 0) {
        error = "no node titled '" + std::string(start) + "'";
        return false;
    }
    // Only the target is noted here; node stays -1, and CurrentNode empty, until the first Next
    // enters it.
    nextNode = static_cast<std::uint32_t>(found);
    state = State::EnteringNode;
    return true;
}

void Execution::Halt() {
    state = State::Idle;
    node = -1;
    top = 0;
    optionKeys.clear();
    optionTargets.clear();
}

std::string_view Execution::CurrentNode() const {
    return node >= 0 ? std::string_view(program->nodes[static_cast<std::size_t>(node)].title) : std::string_view();
}

// A refused index changes nothing, so the set stays on show and the caller can try again.
bool Execution::Choose(int index) {
    if (state != State::Choosing || index < 0 || static_cast<std::size_t>(index) >= optionTargets.size()) return false;
    pc = optionTargets[static_cast<std::size_t>(index)];
    optionKeys.clear();
    optionTargets.clear();
    state = State::Running;
    return true;
}

// Needs a current node, which holds while instructions run because Next sets node before executing
// any.
void Execution::RuntimeError(const Instruction& at, std::string_view message) const {
    const Node& n = program->nodes[static_cast<std::size_t>(node)];
    Log::Error(program->files[n.file] + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
               std::string(message) + " (node '" + n.title + "')");
}

// Must run before node changes, since the visit goes to the node being left.
Step Execution::LeaveNode(std::string_view next) {
    visits.Add(CurrentNode());
    return {StepKind::NodeComplete, next};
}

Step Execution::Next() {
    switch (state) {
        case State::Idle: return {};
        case State::Ending: Halt(); return {};
        case State::Choosing:
            Log::Error("dialogue: an option set was left without a choice; the dialogue ends");
            Halt();
            return {};
        case State::EnteringNode:
            node = nextNode;
            pc = program->nodes[nextNode].start;
            state = State::Running;
            break;
        case State::Running: break;
    }
    const std::vector<Instruction>& code = program->code;
    for (;;) {
        const Instruction& i = code[pc];
        switch (i.op) {
            case Op::PushNumber: Push(Value(i.number)); break;
            case Op::PushString: Push(Value(program->texts[i.a])); break;
            case Op::PushBool: Push(Value(i.a != 0)); break;
            case Op::PushNull: Push(NullValue()); break;
            case Op::PushVariable: Push(variables.GetValue(*program->texts[i.a])); break;
            case Op::Store: variables.SetValue(*program->texts[i.a], Pop()); break;
            case Op::Pop: --top; break;
            case Op::Negate: stack[top - 1] = Value(-stack[top - 1].AsNumber()); break;
            case Op::Not: stack[top - 1] = Value(!stack[top - 1].AsBool()); break;
            case Op::ToBool: stack[top - 1] = Value(stack[top - 1].AsBool()); break;
            // The left operand was pushed first, so the right one comes off the top and the result
            // replaces the left in place.
            case Op::Binary: {
                Value right = Pop();
                stack[top - 1] = Binary(static_cast<BinaryOp>(i.a), stack[top - 1], right, i);
                break;
            }
            case Op::Call: {
                const Function& f = *functions[i.a];
                // The arguments become a span over the stack in push order: with top 5 and two
                // arguments, they are slots 3 and 4, and a result lands in slot 3.
                top -= i.b;
                Value result = f.body ? f.body(std::span<const Value>(stack.data() + top, i.b)) : Value();
                // Overwrites the used slots so that the stack does not keep argument values alive
                // after the call.
                for (std::uint32_t k = 0; k < i.b; ++k) stack[top + k] = Value();
                // A function may call Halt on this execution, which resets top and node; carrying
                // on would run code with no current node.
                if (state == State::Idle) return {};  // the function ended the run
                if (i.c) Push(result);
                break;
            }
            // Visits are recorded on leaving a node, so a node that asks about itself does not
            // count the pass in progress.
            case Op::Visited: stack[top - 1] = Value(visits.Count(stack[top - 1].TextView()) > 0); break;
            case Op::VisitedCount:
                stack[top - 1] = Value(static_cast<float>(visits.Count(stack[top - 1].TextView())));
                break;
            case Op::JumpIfFalse:
                // Offsets count from the jump's own index, and continue skips the increment below:
                // a jump at 10 with offset 4 goes to 14.
                if (!Pop().AsBool()) {
                    pc += i.offset;
                    continue;
                }
                break;
            // Short-circuits an "and": a false left side stays as the result, turned into a bool,
            // and the right side is skipped. Otherwise it is dropped and the right side supplies
            // the result. JumpIfTrueKeep mirrors this for "or".
            case Op::JumpIfFalseKeep:
                if (!stack[top - 1].AsBool()) {
                    stack[top - 1] = Value(false);
                    pc += i.offset;
                    continue;
                }
                --top;
                break;
            case Op::JumpIfTrueKeep:
                if (stack[top - 1].AsBool()) {
                    stack[top - 1] = Value(true);
                    pc += i.offset;
                    continue;
                }
                --top;
                break;
            case Op::Goto: pc += i.offset; continue;
            // pc moves on before returning, or the next call would present the same line again.
            case Op::Line: ++pc; return {StepKind::Line, program->Text(i.a)};
            case Op::AddOption:
                optionKeys.push_back(program->Text(i.a));
                // Stored as an absolute index, because pc will have moved on by the time Choose
                // uses it.
                optionTargets.push_back(pc + i.offset);
                break;
            case Op::ShowOptions:
                // With no option added there is nothing to choose, so execution falls through
                // instead of waiting forever.
                if (!optionKeys.empty()) {
                    ++pc;
                    state = State::Choosing;
                    return {StepKind::Options, {}};
                }
                break;
            case Op::Command: ++pc; return {StepKind::Command, program->Text(i.a)};
            case Op::JumpNode:
                nextNode = i.a;
                state = State::EnteringNode;
                return LeaveNode(program->nodes[i.a].title);
            case Op::Stop:
            // The end takes two calls: this one reports the node as complete, and the next one
            // halts and gives End.
            case Op::EndNode: state = State::Ending; return LeaveNode({});
        }
        ++pc;
    }
}

Value Execution::Binary(BinaryOp op, const Value& left, const Value& right, const Instruction& at) {
    switch (op) {
        case BinaryOp::Add:
            // One text operand is enough to make this a concatenation; otherwise both sides are
            // added as numbers.
            if (left.Kind() == ValueKind::String || right.Kind() == ValueKind::String)
                return Value(left.AsText() + right.AsText());
            return Value(left.AsNumber() + right.AsNumber());
        case BinaryOp::Subtract: return Value(left.AsNumber() - right.AsNumber());
        case BinaryOp::Multiply: return Value(left.AsNumber() * right.AsNumber());
        case BinaryOp::Divide:
        case BinaryOp::Modulo: {
            const float divisor = right.AsNumber();
            if (divisor == 0) {
                RuntimeError(at, op == BinaryOp::Divide ? "division by zero gives 0" : "modulo by zero gives 0");
                return Value(0.0f);
            }
            // fmod keeps the sign of the left operand: -7 modulo 3 gives -1, not 2.
            return Value(op == BinaryOp::Divide ? left.AsNumber() / divisor : std::fmod(left.AsNumber(), divisor));
        }
        case BinaryOp::Equal: return Value(left == right);
        case BinaryOp::NotEqual: return Value(!(left == right));
        default: break;
    }
    int order;
    // Two texts compare by their bytes, so "10" sorts before "9"; any other pair compares as
    // numbers.
    if (left.Kind() == ValueKind::String && right.Kind() == ValueKind::String) {
        const int c = left.TextView().compare(right.TextView());
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        const float a = left.AsNumber(), b = right.AsNumber();
        // NaN has no order, so all four comparisons give false; without this check order would be
        // 0 and "<=" would hold.
        if (std::isnan(a) || std::isnan(b)) return Value(false);
        order = a < b ? -1 : (a > b ? 1 : 0);
    }
    switch (op) {
        case BinaryOp::Less: return Value(order < 0);
        case BinaryOp::LessEqual: return Value(order <= 0);
        case BinaryOp::Greater: return Value(order > 0);
        default: return Value(order >= 0);
    }
}

}  // namespace Engine::Dialogue
