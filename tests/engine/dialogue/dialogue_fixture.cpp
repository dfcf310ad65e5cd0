/*
 * Compiles script text, plays it on a small world and records what the player asks of its
 * presenter, so that tests can compare plain strings. Stage puts player, store and presenter on
 * one object, registers the test functions and then compiles the script against that library;
 * PlayToEnd steps frames until the player stops running. JournalPresenter writes its entry before
 * it waits or chooses, so the journal shows the order in which steps began.
 */
#include "tests/engine/dialogue/dialogue_fixture.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"

using namespace Engine;
using namespace Engine::Dialogue;

namespace DialogueTest {

CompileResult CompileText(const std::string& text, const FunctionLibrary* library) {
    SourceFile file{"t.dialogue", text};
    CompileOptions options;
    options.library = library;
    return Compile(std::span<const SourceFile>(&file, 1), options);
}

std::vector<std::string> Texts(const CompileResult& result) {
    std::vector<std::string> texts;
    for (const Diagnostic& d : result.diagnostics) texts.push_back(d.Text());
    return texts;
}

void AddTestFunctions(FunctionLibrary& library, std::vector<std::string>& notes) {
    library.Register("add", 2, ResultKind::Number,
                     [](std::span<const Value> a) { return Value(a[0].AsNumber() + a[1].AsNumber()); },
                     {ParameterKind::Number, ParameterKind::Number});
    library.Register("flag", 0, ResultKind::Bool, [](std::span<const Value>) { return Value(true); });
    // The vector is captured by reference, so it must still exist whenever a script calls note.
    library.Register("note", 1, ResultKind::None, [&notes](std::span<const Value> a) {
        notes.push_back(a[0].AsText());
        return Value();
    });
    library.DeclareCommand("camera");
}

Routine JournalPresenter::DialogStarted() {
    journal.push_back("DialogStarted");
    co_return;
}

Routine JournalPresenter::RunLine(LineView line) {
    std::string text = "Line " + std::string(line.Text) + " @" + std::string(line.Node);
    // The first value opens the brace and the last closes it: count=3 and who=Odo add " {count=3,
    // who=Odo}". A line without values gets no braces.
    for (std::size_t i = 0; i < line.Values.size(); ++i)
        text += (i ? ", " : " {") + std::string(line.Values[i].Name) + "=" + line.Values[i].Value.AsText() +
                (i + 1 == line.Values.size() ? "}" : "");
    journal.push_back(text);
    for (int i = 0; i < framesPerLine; ++i) co_await NextFrame{};
}

Routine JournalPresenter::RunOptions(OptionSetView options, OptionChooser chooser) {
    std::string text = "Options";
    for (std::size_t i = 0; i < options.Options.size(); ++i) text += (i ? "|" : " ") + std::string(options.Options[i]);
    journal.push_back(text);
    kept = chooser;
    if (misbehave == Misbehave::NeverChoose) co_return;
    if (misbehave == Misbehave::ChooseOutside) {
        // The size is one past the last index, so with two options this passes 2.
        chooser(static_cast<int>(options.Options.size()));
        co_return;
    }
    // An empty queue means the first shown option.
    const int choice = choices.empty() ? 0 : choices.front();
    if (!choices.empty()) choices.pop_front();
    co_await NextFrame{};
    chooser(choice);
    if (misbehave == Misbehave::ChooseTwice) chooser(choice);
}

Routine JournalPresenter::RunCommand(CommandView command) {
    journal.push_back("Command " + std::string(command.Text));
    co_return;
}

Routine JournalPresenter::NodeComplete(std::string_view nextNode) {
    journal.push_back("NodeComplete " + std::string(nextNode));
    co_return;
}

Routine JournalPresenter::DialogComplete() {
    journal.push_back("DialogComplete");
    co_return;
}

Stage::Stage(const std::string& script) {
    world = std::make_unique<World>(types, std::filesystem::temp_directory_path());
    GameObject& holder = world->CreateGameObject("Dialogue");
    player = &holder.AddComponent<ScriptPlayer>();
    store = &holder.AddComponent<MemoryVariableStore>();
    presenter = &holder.AddComponent<JournalPresenter>();
    player->Storage = store;
    // Must come before Load, which compiles against this library.
    AddTestFunctions(player->Library(), notes);
    if (!script.empty()) Load(script);
}

// GoogleTest's fatal assertions need a function returning void, so this check cannot sit in the
// constructor. On failure UseProgram is not reached.
void Stage::Load(const std::string& script) {
    CompileResult result = CompileText(script, &player->Library());
    ASSERT_TRUE(result.program) << ::testing::PrintToString(Texts(result));
    player->UseProgram(result.program);
}

void Stage::PlayToEnd(const std::string& start, int frames) {
    player->Play(*presenter, start);
    // A dialogue that never waits can end inside Play, and then no frame is stepped. Reaching the
    // frame limit is not reported here.
    for (int i = 0; i < frames && player->IsRunning(); ++i) world->Step(0.02f);
}

}  // namespace DialogueTest
