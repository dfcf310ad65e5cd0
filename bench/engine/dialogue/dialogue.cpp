// The dialogue language's two speeds that matter:
//  - compiling a script of 10,000 lines, against only splitting the same text
//    into trimmed lines (what any reader of the format does first);
//  - lines per second played by the runner on a world, with a presenter whose
//    routines finish at once, against the interpreter stepping the same
//    program alone (no routines, no presenter).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/dialogue/compiler.h"
#include "engine/dialogue/execution.h"
#include "engine/dialogue/function_library.h"
#include "engine/dialogue/memory_variable_store.h"
#include "engine/dialogue/presenter.h"
#include "engine/dialogue/script_player.h"
#include "engine/dialogue/visit_record.h"
#include "engine/reflect/type_info.h"

namespace {

using namespace Engine;
using namespace Engine::Dialogue;

// The script built by Script calls add and note and issues camera, so these names and argument
// counts have to match the ones written there. It runs on a library before a script is compiled
// against it. add and note come with a body, while camera is only declared.
void AddFunctions(FunctionLibrary& library) {
    library.Register("add", 2, ResultKind::Number, [](std::span<const Value> a) { return Value(a[0].AsNumber() + a[1].AsNumber()); });
    library.Register("note", 1, ResultKind::None, [](std::span<const Value>) { return Value(); });
    library.DeclareCommand("camera");
}

/// About `lines` lines of nodes that each hold lines, a condition, an option set and a jump on.
std::string Script(int lines) {
    std::string text;
    int written = 0;
    // The node count follows from the 54 added per node: Script(2000) stops at 2052 after 38
    // nodes, Script(10000) at 10044 after 186.
    for (int node = 0; written < lines; ++node) {
        text += "title: Node" + std::to_string(node) + "_O\n---\n";
        text += "story.node" + std::to_string(node) + ".opening\n";
        text += "<<set $count to add($count, 1)>>\n";
        // $count rises by one per node played, so from a start of 0 the nodes 3, 6 and 9 get as
        // far as the visited test, and from 11 on the others take the elseif branch.
        text += "<<if $count % 3 == 0 and visited(\"Node0_O\")>>\n    story.every.third\n<<elseif $count > 10>>\n    story.later\n<<endif>>\n";
        text += "-> story.choice.a <<if $count >= 0>>\n    story.picked.a\n    <<set $a to $a + 1>>\n";
        text += "-> story.choice.b\n    story.picked.b\n-> story.choice.c\n    <<note \"c\">>\n";
        for (int k = 0; k < 30; ++k) text += "story.node" + std::to_string(node) + ".line" + std::to_string(k) + "\n";
        text += "<<camera pan " + std::to_string(node % 7) + ">>\n";
        text += "<<jump Node" + std::to_string(node + 1) + "_O>>\n===\n";
        written += 54;
    }
    // The last jump leads back to the start, so playing never ends.
    const std::size_t last = text.rfind("<<jump ");
    // The replaced span runs from the jump's opening to its closing marks, the + 2 covering those,
    // so the line break and the node's end mark stay. Unpatched, the jump would name a node one
    // past the last.
    text.replace(last, text.find(">>", last) - last + 2, "<<jump Node0_O>>");
    return text;
}

// Built on the first call and kept, so the compile benchmark and its baseline read the same text.
// Both call it ahead of their timed loops, which keeps the building out of the figures.
const std::string& TenThousandLines() {
    static const std::string text = Script(10000);
    return text;
}

void BM_CompileTenThousandLines(benchmark::State& state) {
    FunctionLibrary library;
    AddFunctions(library);
    const SourceFile file{"bench.dialogue", TenThousandLines()};
    CompileOptions options;
    options.library = &library;
    for (auto _ : state) {
        CompileResult result = Compile(std::span<const SourceFile>(&file, 1), options);
        if (!result.program) state.SkipWithError("the script does not compile");
        benchmark::DoNotOptimize(result);
    }
    // The baseline reports bytes over the same text, so the two rates can be divided directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.text.size()));
}
BENCHMARK(BM_CompileTenThousandLines)->Unit(benchmark::kMillisecond);

void BM_Baseline_SplitTenThousandLines(benchmark::State& state) {
    const std::string& text = TenThousandLines();
    for (auto _ : state) {
        std::vector<std::string> lines;
        std::size_t at = 0;
        while (at < text.size()) {
            // For a line of two blanks and "ab", end is 4 and first is 2, which stores "ab".
            // Blanks at the end of a line are kept.
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::size_t first = text.find_first_not_of(" \t", at);
            // The search for a first character stops at a line break, so first passes end only
            // when nothing but blanks is left in the text and it is npos. Clamping it gives an
            // empty line instead of a start beyond the text.
            if (first > end) first = end;
            lines.emplace_back(text, first, end - first);
            // Steps over the line break. After a last line without one, at becomes size + 1, which
            // also ends the loop.
            at = end + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Baseline_SplitTenThousandLines)->Unit(benchmark::kMillisecond);

// Generates and compiles the script anew on each call, so it belongs before a timed loop. The
// program comes back null when compiling fails, and it is up to the caller to check.
std::shared_ptr<const Program> BenchProgram(const FunctionLibrary& library) {
    const SourceFile file{"bench.dialogue", Script(2000)};
    CompileOptions options;
    options.library = &library;
    return Compile(std::span<const SourceFile>(&file, 1), options).program;
}

// No routine here awaits anything, so each runs to its end once resumed and adds no waiting to the
// runner's time. lines is the one result, read by the benchmark and used to pick options.
class InstantPresenter final : public Presenter {
public:
    std::int64_t lines = 0;
    Routine DialogStarted() override { co_return; }
    Routine RunLine(LineView) override {
        ++lines;
        co_return;
    }
    Routine RunOptions(OptionSetView options, OptionChooser chooser) override {
        // The pick depends only on the lines shown so far: 1 line and three options give index 1.
        // The interpreter baseline uses the same rule, so change both together or they play
        // different paths. An empty option set would divide by zero.
        chooser(static_cast<int>(lines % static_cast<std::int64_t>(options.Options.size())));
        co_return;
    }
    Routine RunCommand(CommandView) override { co_return; }
    Routine NodeComplete(std::string_view) override { co_return; }
    Routine DialogComplete() override { co_return; }
};

void BM_RunnerLinesPerSecond(benchmark::State& state) {
    TypeRegistry types;
    World world(types, std::filesystem::temp_directory_path());
    GameObject& holder = world.CreateGameObject("Dialogue");
    auto& player = holder.AddComponent<ScriptPlayer>();
    auto& store = holder.AddComponent<MemoryVariableStore>();
    auto& presenter = holder.AddComponent<InstantPresenter>();
    player.Storage = &store;
    // The player's own library has to be filled before BenchProgram compiles against it on the
    // next line.
    AddFunctions(player.Library());
    player.UseProgram(BenchProgram(player.Library()));
    // The script's set commands read $count and $a to compute their new values, so both need a
    // number before play starts.
    store.SetValue("$count", Value(0.0f));
    store.SetValue("$a", Value(0.0f));
    player.Play(presenter, "Node0_O");
    // One step outside the timing takes in the start of the dialogue. Lines shown by then are in
    // before and are subtracted below.
    world.Step(0.02f);
    const std::int64_t before = presenter.lines;
    for (auto _ : state) world.Step(0.02f);  // one frame: ScriptPlayer::kInstantStepsPerFrame steps
    state.SetItemsProcessed(presenter.lines - before);
    state.counters["lines/frame"] = benchmark::Counter(static_cast<double>(presenter.lines - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RunnerLinesPerSecond);

void BM_Baseline_InterpreterLinesPerSecond(benchmark::State& state) {
    FunctionLibrary library;
    AddFunctions(library);
    auto store = std::make_shared<MemoryVariableStore>();
    store->SetValue("$count", Value(0.0f));
    store->SetValue("$a", Value(0.0f));
    VisitRecord visits;
    Execution run(library, *store, visits);
    // Begin is tried only after Load succeeds. Returning here skips the timed loop, which has no
    // program to step.
    if (!run.Load(BenchProgram(library)) || !run.Begin("Node0_O")) {
        state.SkipWithError("the benchmark's script does not load");
        return;
    }
    std::int64_t lines = 0;
    for (auto _ : state) {
        // An iteration is one interpreter step, not one line: steps of other kinds cost time but
        // add nothing to lines. Reporting lines as items makes the rate comparable with the
        // runner's, whose iteration is a whole frame.
        const Step step = run.Next();
        if (step.kind == StepKind::Line) ++lines;
        else if (step.kind == StepKind::Options) run.Choose(static_cast<int>(lines % static_cast<std::int64_t>(run.Options().size())));
    }
    state.SetItemsProcessed(lines);
}
BENCHMARK(BM_Baseline_InterpreterLinesPerSecond);

}  // namespace

BENCHMARK_MAIN();
