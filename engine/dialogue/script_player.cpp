/*
 * Compiles scripts into a program, loads it into an execution and plays the steps that execution
 * yields through a presenter. Play prepares everything and starts Run as a routine, which asks for
 * a step, starts the presenter's routine for it and waits before asking again. Two numbers guard
 * the shared state: generation tells a run whether it was stopped or replaced, and ticket whether
 * a chooser belongs to the set on show. Choose only records the choice; Run passes it on once the
 * option routine has ended.
 */
#include "engine/dialogue/script_player.h"

#include "engine/dialogue/compiler.h"
#include "engine/dialogue/dialogue_script.h"
#include "engine/dialogue/presenter.h"
#include "engine/dialogue/variable_store.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Engine::Dialogue {

void ScriptPlayer::OnBegin() {
    if (!Scripts.empty()) Prepare();
}

void ScriptPlayer::UseProgram(std::shared_ptr<const Program> given) {
    program = std::move(given);
    programGiven = true;
    execution.reset();
}

// One number stands for the whole list: revisions 2 and 3 give 5, and when the 3 becomes 4 the sum
// is 6, which Prepare takes as a change. Empty entries add nothing.
std::uint64_t ScriptPlayer::ScriptRevisions() const {
    std::uint64_t sum = 0;
    for (const Ref<DialogueScript>& script : Scripts)
        if (script) sum += script->revision();
    return sum;
}

bool ScriptPlayer::Prepare() {
    // Scripts that failed to compile are not compiled again until the library or a script
    // changes, so their diagnostics are reported once, not at every Play.
    if (!programGiven && (compiledVersion != library.Version() || compiledRevisions != ScriptRevisions())) {
        std::vector<SourceFile> sources;
        for (const Ref<DialogueScript>& script : Scripts) {
            if (!script) {
                Log::Error("dialogue runner: an entry of 'Scripts' is empty", this);
                continue;
            }
            sources.push_back({script->path().empty() ? script->Name() : script->path(), script->Source});
        }
        CompileOptions options;
        options.library = &library;
        CompileResult result = Compile(sources, options);
        for (const Diagnostic& d : result.diagnostics) {
            if (d.severity == Diagnostic::Severity::Error) Log::Error(d.Text(), this);
            else Log::Warning(d.Text(), this);
        }
        // Must be read before compiledVersion is overwritten below. It is true when only the
        // scripts' revisions moved; after a library change it is false, and a failed compile then
        // leaves no program, so Prepare returns false.
        const bool scriptsReloaded = compiledVersion == library.Version();
        compiledVersion = library.Version();
        compiledRevisions = ScriptRevisions();
        if (!result.program && program && scriptsReloaded) {
            // A script changed while running does not compile: the version that did stays in use.
            Log::Error("dialogue runner: the changed scripts do not compile; the previous version stays in use", this);
        } else {
            program = std::move(result.program);
            execution.reset();
        }
    }
    if (!program) return false;
    VariableStore* store = Storage.Get();
    if (!store) {
        Log::Error("dialogue runner: field 'Storage' is not set", this);
        return false;
    }
    if (!execution || boundStorage != store || execution->LoadedProgram() != program.get()) {
        execution = std::make_unique<Execution>(library, *store, visits);
        boundStorage = store;
        if (const Status loaded = execution->Load(program); !loaded) {
            Log::Error("dialogue runner: " + loaded.error(), this);
            execution.reset();
            return false;
        }
    }
    return true;
}

void ScriptPlayer::Play(Presenter& presenter, std::string_view startNode) {
    StopAllRoutines();
    presenter.StopAllRoutines();
    running = false;
    ++generation;
    if (!Prepare()) {
        Log::Error("dialogue runner: cannot play '" + std::string(startNode) + "'", this);
        return;
    }
    if (const Status begun = execution->Begin(startNode); !begun) {
        Log::Error("dialogue runner: cannot play: " + begun.error(), this);
        return;
    }
    // Set before StartRoutine, because the first part of Run may execute inside that call and
    // Current answers false while running is false.
    running = true;
    ticket = 0;
    abortRequested = false;
    main = StartRoutine(Run(Ref<Presenter>(&presenter), generation));
    if (!main) running = false;
}

void ScriptPlayer::Stop(Presenter& presenter) {
    if (!running) return;
    ++generation;
    StartRoutine(presenter.DialogComplete());
    running = false;
    ticket = 0;
    if (execution) execution->Halt();
    StopRoutine(step);
    StopRoutine(main);
}

void ScriptPlayer::Choose(std::uint64_t chooserTicket, int index) {
    // The first accepted call clears the ticket: with 7 on show, one chooser call passes, and a
    // second one still holding 7 meets 0 and ends the dialogue. The test for 0 keeps a zero ticket
    // from matching when no set is waiting.
    if (chooserTicket == 0 || chooserTicket != ticket) {
        Log::Error("dialogue runner: an option chooser was called twice, or after its option set ended; the dialogue ends", this);
        abortRequested = true;
        return;
    }
    ticket = 0;
    if (!execution || index < 0 || static_cast<std::size_t>(index) >= execution->Options().size()) {
        Log::Error("dialogue runner: option " + std::to_string(index) + " is not in the option set; the dialogue ends", this);
        abortRequested = true;
        return;
    }
    chosen = index;
}

bool ScriptPlayer::Current(const Ref<Presenter>& presenter, std::uint64_t runGeneration) {
    // Tested before the presenter, so an outdated run returns here and cannot halt the execution a
    // newer Play is using.
    if (!running || generation != runGeneration) return false;
    if (presenter) return true;
    Log::Warning("dialogue runner: the presenter was destroyed; the dialogue ends", this);
    running = false;
    execution->Halt();
    return false;
}

Routine ScriptPlayer::Run(Ref<Presenter> presenter, std::uint64_t runGeneration) {
    // The presenter's routines run on this object: its memory must outlive them
    // even when it is destroyed meanwhile (it then reads as empty and the run ends).
    const std::shared_ptr<Presenter> keepAlive = presenter.Lock();
    step = StartRoutine(presenter->DialogStarted());
    if (step.IsRunning()) co_await step;
    int instant = 0;
    while (Current(presenter, runGeneration) && !abortRequested) {
        const Step s = execution->Next();
        // Next may run script functions, which may stop this dialogue or destroy the presenter, so
        // both are checked again before the presenter is used.
        if (!Current(presenter, runGeneration)) co_return;
        if (s.kind == StepKind::End) break;
        Presenter& p = *presenter;
        p.CurrentNodeName.assign(execution->CurrentNode());
        switch (s.kind) {
            case StepKind::Line: step = StartRoutine(p.RunLine({s.text, execution->CurrentNode(), execution->LineValues()})); break;
            case StepKind::Options:
                // The choice and the ticket are reset before RunOptions starts, since a presenter
                // may call the chooser at once; a later reset would wipe out its choice.
                chosen = -1;
                ticket = ++nextTicket;
                step = StartRoutine(p.RunOptions({execution->Options()}, OptionChooser(this, ticket)));
                break;
            case StepKind::Command: step = StartRoutine(p.RunCommand({s.text})); break;
            case StepKind::NodeComplete: step = StartRoutine(p.NodeComplete(s.text)); break;
            case StepKind::End: break;
        }
        // A routine that finished while being started needs no wait. Such steps are counted, and
        // after 1000 in a row the run yields a frame; a step that does wait restarts the count.
        if (step.IsRunning()) {
            instant = 0;
            co_await step;
        } else if (++instant >= kInstantStepsPerFrame) {
            instant = 0;
            co_await NextFrame{};
        }
        // After a wait another run may own ticket, chosen and the execution, so none of them is
        // touched before this test.
        if (!Current(presenter, runGeneration)) co_return;
        if (s.kind == StepKind::Options) {
            ticket = 0;
            if (abortRequested) break;
            if (chosen < 0) {
                Log::Error("dialogue runner: the presenter's option routine ended without choosing; the dialogue ends", this);
                break;
            }
            execution->Choose(chosen);
        }
    }
    execution->Halt();
    step = StartRoutine(presenter->DialogComplete());
    if (step.IsRunning()) co_await step;
    // A Play made from within DialogComplete has raised the generation, and this older run must
    // not clear its running flag.
    if (generation == runGeneration) running = false;
}

void ScriptPlayer::Describe(TypeBuilder<ScriptPlayer>& t) {
    t.Base<Component>();
    t.Field("Scripts", &ScriptPlayer::Scripts);
    t.Field("Storage", &ScriptPlayer::Storage);
}

}  // namespace Engine::Dialogue
