// Fuzzing the dialogue compiler and interpreter: the input is a script; the
// first byte picks the compiler's limits, and once it compiles the program is
// run from each of its nodes with option choices taken from the input's bytes.
// Built as a libFuzzer target with -DQF_FUZZ=ON (clang), and into a replay
// program of the normal build that runs the saved inputs as a test.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/dialogue/compiler.h"
#include "engine/dialogue/execution.h"
#include "engine/dialogue/function_library.h"
#include "engine/dialogue/memory_variable_store.h"
#include "engine/dialogue/visit_record.h"

using namespace Engine::Dialogue;

namespace {

const FunctionLibrary& Library() {
    static const FunctionLibrary* library = [] {
        auto* l = new FunctionLibrary();
        l->Register("add", 2, ResultKind::Number, [](std::span<const Value> a) { return Value(a[0].AsNumber() + a[1].AsNumber()); },
                    {ParameterKind::Number, ParameterKind::Number});
        l->Register("flag", 0, ResultKind::Bool, [](std::span<const Value>) { return Value(true); });
        l->Register("event", 1, ResultKind::None, [](std::span<const Value> a) { return Value(a[0].AsText()); });
        l->Register("pick", 3, ResultKind::Number, [](std::span<const Value> a) { return a[0].AsBool() ? a[1] : a[2]; });
        return l;
    }();
    return *library;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t settings = data[0];
    SourceFile file{"fuzz.dialogue", std::string(reinterpret_cast<const char*>(data + 1), size - 1)};
    CompileOptions options;
    options.library = &Library();
    options.maxDepth = 1 + (settings % 80);
    if (settings & 0x80) options.speakerEndings = {"_M", "_K", "_O"};
    const CompileResult result = Compile(std::span<const SourceFile>(&file, 1), options);
    for (const Diagnostic& d : result.diagnostics) (void)d.Text();
    if (!result.program) return 0;

    auto store = std::make_shared<MemoryVariableStore>();
    VisitRecord visits;
    Execution run(Library(), *store, visits);
    std::string error;
    if (!run.Load(result.program, error)) return 0;
    std::size_t cursor = 1;
    for (const Node& node : result.program->nodes) {
        if (!run.Begin(node.title, error)) continue;
        // Every step ends in a bounded stretch of code; a jump loop is cut off by the step budget.
        for (int steps = 0; steps < 2000; ++steps) {
            const Step s = run.Next();
            if (s.kind == StepKind::End) break;
            if (s.kind == StepKind::Options) {
                const int count = static_cast<int>(run.Options().size());
                const int choice = static_cast<int>(data[cursor++ % size]) % (count + 1);
                if (!run.Choose(choice)) break;  // count itself is out of range: tests the refusal
            }
        }
        run.Halt();
    }
    return 0;
}
