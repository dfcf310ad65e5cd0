#pragma once
// Shared by the dialogue tests: compiling a script given as text, a library of
// test functions, and a presenter that writes down every call it gets.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/dialogue/compiler.h"
#include "engine/dialogue/function_library.h"
#include "engine/dialogue/memory_variable_store.h"
#include "engine/dialogue/presenter.h"
#include "engine/dialogue/script_player.h"
#include "engine/reflect/type_info.h"

namespace DialogueTest {

/// Compiles one script named "t.dialogue" against `library` (may be null).
Engine::Dialogue::CompileResult CompileText(const std::string& text, const Engine::Dialogue::FunctionLibrary* library);

/// Every diagnostic's text, in order.
std::vector<std::string> Texts(const Engine::Dialogue::CompileResult& result);

/// "add(a, b)" returning a number, "flag()" returning a bool, "note(text)"
/// returning nothing (appends its argument's text to `notes`), and the
/// presenter command "camera".
void AddTestFunctions(Engine::Dialogue::FunctionLibrary& library, std::vector<std::string>& notes);

/// A presenter that journals each call ("Line key @Node {name=value}", "Options a|b", ...)
/// and answers option sets from `choices` (front first).
class JournalPresenter : public Engine::Dialogue::Presenter {
public:
    enum class Misbehave { None, ChooseTwice, NeverChoose, ChooseOutside };

    std::vector<std::string> journal;
    std::deque<int> choices;
    int framesPerLine = 0;  ///< Frames each line takes; 0 finishes at once.
    Misbehave misbehave = Misbehave::None;
    Engine::Dialogue::OptionChooser kept;  ///< The last chooser, for calling it late.

    Engine::Routine DialogStarted() override;
    Engine::Routine RunLine(Engine::Dialogue::LineView line) override;
    Engine::Routine RunOptions(Engine::Dialogue::OptionSetView options, Engine::Dialogue::OptionChooser chooser) override;
    Engine::Routine RunCommand(Engine::Dialogue::CommandView command) override;
    Engine::Routine NodeComplete(std::string_view nextNode) override;
    Engine::Routine DialogComplete() override;
};

/// A world with one object holding a runner, a memory store and a journal presenter.
struct Stage {
    explicit Stage(const std::string& script);
    /// Compiles `script` against the runner's library (after test functions are added).
    void Load(const std::string& script);
    /// Plays from `start` and steps frames until the dialogue ends (at most `frames`).
    void PlayToEnd(const std::string& start, int frames = 100);

    Engine::TypeRegistry types;
    std::unique_ptr<Engine::World> world;
    Engine::Dialogue::ScriptPlayer* player = nullptr;
    Engine::Dialogue::MemoryVariableStore* store = nullptr;
    JournalPresenter* presenter = nullptr;
    std::vector<std::string> notes;
};

}  // namespace DialogueTest
