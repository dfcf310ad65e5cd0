// Fuzzing the dialogue compiler and interpreter: the input is a script; the
// first byte picks the compiler's limits, and once it compiles the program is
// run from each of its nodes with option choices taken from the input's bytes.
// With the first byte's bit 0x40 the first node is also played by the runner
// component on a world, through a presenter that chooses (or misuses its
// chooser) by the input's bytes.
// Built as a libFuzzer target with -DQF_FUZZ=ON (clang), and into a replay
// program of the normal build that runs the saved inputs as a test.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/dialogue/compiler.h"
#include "engine/dialogue/execution.h"
#include "engine/dialogue/function_library.h"
#include "engine/dialogue/memory_variable_store.h"
#include "engine/dialogue/presenter.h"
#include "engine/dialogue/script_player.h"
#include "engine/dialogue/visit_record.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"

using namespace Engine;
using namespace Engine::Dialogue;

namespace {

const FunctionLibrary& Library() {
    static const FunctionLibrary* library = [] {
        auto* l = new FunctionLibrary();
        l->Register("add", 2, ResultKind::Number, [](std::span<const Value> a) { return Value(a[0].AsNumber() + a[1].AsNumber()); },
                    {ParameterKind::Number, ParameterKind::Number});
        l->Register("flag", 0, ResultKind::Bool, [](std::span<const Value>) { return Value(true); });
        l->Register("event", 1, ResultKind::None, [](std::span<const Value> a) { return Value(a[0].AsText()); });
        l->DeclareCommand("camera");
        l->DeclareVariable("$held", Value(2.0f));
        l->Register("pick", 3, ResultKind::Number, [](std::span<const Value> a) { return a[0].AsBool() ? a[1] : a[2]; });
        return l;
    }();
    return *library;
}

/// Takes each answer from the input: which option, whether to wait a frame first, whether to misuse the chooser.
class BytePresenter final : public Presenter {
public:
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t cursor = 0;

    Routine DialogStarted() override { co_return; }
    Routine RunLine(LineView) override {
        if (Next() & 1) co_await NextFrame{};
    }
    Routine RunOptions(OptionSetView options, OptionChooser chooser) override {
        const std::uint8_t b = Next();
        if (b & 0x10) co_await NextFrame{};
        if ((b & 0x0C) != 0x0C) chooser(static_cast<int>(b % (options.Options.size() + 1)));
        if ((b & 0x0C) == 0x04) chooser(0);
    }
    Routine RunCommand(CommandView) override { co_return; }
    Routine NodeComplete(std::string_view) override { co_return; }
    Routine DialogComplete() override {
        if (Next() & 2) co_await NextFrame{};
    }

private:
    std::uint8_t Next() { return size ? data[cursor++ % size] : 0; }
};

/// One world for every input: a runner, a store and the presenter.
struct Stage {
    Stage() : world(types, std::filesystem::temp_directory_path()) {
        GameObject& holder = world.CreateGameObject("Dialogue");
        player = &holder.AddComponent<ScriptPlayer>();
        store = &holder.AddComponent<MemoryVariableStore>();
        presenter = &holder.AddComponent<BytePresenter>();
        player->Storage = store;
        for (const Function& f : Library().Functions())
            player->Library().Register(f.name, f.parameterCount, f.result, f.body, f.parameters);
    }
    Engine::TypeRegistry types;
    World world;
    ScriptPlayer* player;
    MemoryVariableStore* store;
    BytePresenter* presenter;
};

void PlayOnRunner(const std::shared_ptr<const Program>& program, const std::uint8_t* data, std::size_t size) {
    static Stage* stage = new Stage;
    stage->store->Clear();
    stage->player->VisitedNodes() = {};
    stage->presenter->data = data;
    stage->presenter->size = size;
    stage->presenter->cursor = 0;
    stage->player->UseProgram(program);
    stage->player->Play(*stage->presenter, program->nodes.front().title);
    for (int frame = 0; frame < 50 && stage->player->IsRunning(); ++frame) stage->world.Step(0.02f);
    stage->player->Stop(*stage->presenter);
    stage->world.Step(0.02f);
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
    if (!run.Load(result.program)) return 0;
    std::size_t cursor = 1;
    for (const Node& node : result.program->nodes) {
        if (!run.Begin(node.title)) continue;
        // Every step ends in a bounded stretch of code; a jump loop is cut off by the step budget.
        for (int steps = 0; steps < 2000; ++steps) {
            const Step s = run.Next();
            if (s.kind == StepKind::End) break;
            for (const LineValue& v : run.LineValues()) (void)v.Value.AsText();
            if (s.kind == StepKind::Options) {
                const int count = static_cast<int>(run.Options().size());
                const int choice = static_cast<int>(data[cursor++ % size]) % (count + 1);
                if (!run.Choose(choice)) break;  // count itself is out of range: tests the refusal
            }
        }
        run.Halt();
    }
    if ((settings & 0x40) && !result.program->nodes.empty()) PlayOnRunner(result.program, data, size);
    return 0;
}
