#pragma once
// The runner: compiles its scripts against its function library, and plays a
// dialogue from a start node as a routine on its own object, handing each step
// to a presenter and waiting for the presenter's routine before going on.
//
//   player.Library().Register("wait", 1, ResultKind::None, ...);  // before the first Play
//   player.Play(presenter, "Farmer_O");
//
// Scripts are compiled on the first Play, and again after the library changed or
// a script was read again (a reload); a reloaded script that does not compile
// leaves the previous program in use.
//
// A dialogue that shows nothing for a long stretch (jumps between empty nodes,
// presenters that finish at once) yields a frame every kInstantStepsPerFrame
// steps, so the game keeps running. Once a dialogue is running, a step
// allocates nothing unless the presenter or a script function does.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/dialogue/execution.h"
#include "engine/dialogue/function_library.h"
#include "engine/dialogue/visit_record.h"

namespace Engine::Dialogue {

class DialogueScript;
class Presenter;
class VariableStore;
struct Program;

class ScriptPlayer final : public Component {
public:
    static void Describe(TypeBuilder<ScriptPlayer>& t);
    static constexpr int kInstantStepsPerFrame = 1000;  ///< Steps without a wait before a frame is given up.

    std::vector<Ref<DialogueScript>> Scripts;  ///< The scripts it plays; authored.
    Ref<VariableStore> Storage;                ///< Where script variables live; authored.

    /// The functions scripts may call.
    FunctionLibrary& Library() { return library; }
    /// The visited-node record the scripts consult; may be replaced as a whole.
    VisitRecord& VisitedNodes() { return visits; }

    /// Compiles the scripts, so their errors are reported when the scene starts.
    void OnBegin() override;

    /// Plays `program` instead of compiling Scripts (tools, tests).
    void UseProgram(std::shared_ptr<const Program> program);
    /// Compiles Scripts when needed, logging every diagnostic; false when there are errors.
    bool Prepare();

    /// Stops every routine on this object and on the presenter's, then plays from `startNode`.
    /// Logs an error and plays nothing for an unknown node, missing storage or scripts with errors.
    void Play(Presenter& presenter, std::string_view startNode);
    /// While a dialogue runs: starts the presenter's DialogComplete on this
    /// object, then ends the dialogue. Does nothing when none runs.
    void Stop(Presenter& presenter);
    /// True from Play until DialogComplete has finished, or until Stop.
    bool IsRunning() const { return running; }

    /// Called by OptionChooser.
    void Choose(std::uint64_t ticket, int index);

private:
    Routine Run(Ref<Presenter> presenter, std::uint64_t generation);
    /// False when this run was stopped or replaced, or its presenter is gone (which ends the run).
    bool Current(const Ref<Presenter>& presenter, std::uint64_t generation);
    /// Sum of the revisions of the scripts listed: it grows whenever one is read again.
    std::uint64_t ScriptRevisions() const;

    FunctionLibrary library;
    VisitRecord visits;
    std::shared_ptr<const Program> program;
    bool programGiven = false;       ///< Set by UseProgram: Scripts are not compiled.
    std::uint64_t compiledVersion = ~0ull;  ///< Library version the program was built against.
    std::uint64_t compiledRevisions = 0;    ///< Sum of the scripts' revisions then (a reload recompiles).
    std::unique_ptr<Execution> execution;
    VariableStore* boundStorage = nullptr;
    RoutineHandle main, step;
    std::uint64_t generation = 0;
    bool running = false;

    // The option set on show.
    std::uint64_t ticket = 0;        ///< Of the set waiting for a choice; 0 when none.
    std::uint64_t nextTicket = 0;
    int chosen = -1;
    bool abortRequested = false;     ///< A chooser was misused: the dialogue ends after this step.
};

}  // namespace Engine::Dialogue
