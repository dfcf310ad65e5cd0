#pragma once
// Runs a program one step at a time, with no routine and no presenter: each
// call to Next runs the code up to the next thing to present (a line, an option
// set, a command, the end of a node) or the end. The runner component drives
// it from its routine; tools and tests drive it directly.
//
// Once a run has begun, stepping allocates nothing except where a script
// builds a new text ('+' on texts) or records a node's first visit (or a
// once-only option's first choice): the stack, the option list, the line's
// values and the detour returns are sized from the program when it is loaded.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/dialogue/line_value.h"
#include "engine/dialogue/program.h"
#include "engine/dialogue/value.h"

namespace Engine::Dialogue {

class FunctionLibrary;
struct Function;
class VariableStore;
class VisitRecord;

enum class StepKind : std::uint8_t { Line, Options, Command, NodeComplete, End };

struct Step {
    StepKind kind = StepKind::End;
    /// Line: its key; Command: its text; NodeComplete: the next node's title
    /// ("" when the dialogue ends; the detouring node's when a detour returns).
    std::string_view text;
};


class Execution {
public:
    Execution(const FunctionLibrary& library, VariableStore& variables, VisitRecord& visits);

    /// Detours inside detours beyond this end the dialogue with an error.
    static constexpr std::uint32_t kMaxDetourDepth = 32;

    /// Uses `program` from now on, binding its function slots to the library;
    /// fails with NotFound when the library lacks one of them.
    Status Load(std::shared_ptr<const Program> program);
    /// Starts at the node titled `start`; fails with NotFound when there is none
    /// and with Refused when no program is loaded.
    Status Begin(std::string_view start);
    /// Runs to the next step. After an Options step, Choose must be called first.
    Step Next();
    /// The option keys of the last Options step, in order.
    std::span<const std::string_view> Options() const { return optionKeys; }
    /// The values of the last Line step, in the order the script gives them.
    std::span<const LineValue> LineValues() const { return std::span<const LineValue>(lineValues.data(), lineValueCount); }
    /// Picks option `index` (0-based) of the set on show; false when no set waits
    /// for a choice or the index is outside it.
    bool Choose(int index);
    /// Ends the run at once: Next gives End from now on, and no visit is recorded.
    void Halt();
    /// Title of the node running now ("" before the first).
    std::string_view CurrentNode() const;
    const Program* LoadedProgram() const { return program.get(); }

private:
    enum class State : std::uint8_t { Idle, Running, Choosing, EnteringNode, Ending };

    /// Where a detour goes on when the node it runs ends.
    struct Return {
        std::uint32_t node = 0;
        std::uint32_t pc = 0;
    };

    void Push(const Value& v) { stack[top++] = v; }
    Value Pop() { return std::move(stack[--top]); }
    Value Binary(BinaryOp op, const Value& left, const Value& right, const Instruction& at);
    void RuntimeError(const Instruction& at, std::string_view message) const;
    /// Records a visit of the current node and reports its end.
    Step LeaveNode(std::string_view next);
    /// The end of a node: back to the node that detoured to it, or the end of the dialogue.
    Step EndNode();
    Step Detour(const Instruction& at);
    /// Enters the node a jump, detour or Begin chose; false when there is nothing to run.
    bool Resume();
    /// Runs an instruction that works on values only.
    void Compute(const Instruction& i);
    /// Whether a jump instruction jumps (popping or keeping its value as it says).
    bool Branch(const Instruction& i);
    void TakeLineValues(const Instruction& line);
    Value ReadVariable(const Instruction& at);

    const FunctionLibrary& library;
    VariableStore& variables;
    VisitRecord& visits;
    std::shared_ptr<const Program> program;
    std::vector<const Function*> functions;  ///< Bound slots.
    std::vector<Value> stack;
    std::uint32_t top = 0;
    std::vector<std::string_view> optionKeys;
    std::vector<std::uint32_t> optionTargets;
    std::uint32_t regularOptions = 0;  ///< Options other than fallbacks in the set being built.
    std::vector<LineValue> lineValues;  ///< Sized for the program's largest line.
    std::uint32_t lineValueCount = 0;
    std::vector<Return> returns;        ///< Detours under way, innermost last.
    std::uint32_t pc = 0;
    std::uint32_t nextPc = 0;           ///< Where EnteringNode goes on: a node's start or a detour's return.
    std::int64_t node = -1;
    std::uint32_t nextNode = 0;
    State state = State::Idle;
};

}  // namespace Engine::Dialogue
