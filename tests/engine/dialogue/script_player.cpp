// The runner on a real world: when a dialogue counts as running, what start
// and stop do to routines, misused choosers, and dialogues that never wait.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/dialogue/dialogue_script.h"
#include "engine/log/log.h"
#include "tests/engine/dialogue/dialogue_fixture.h"

using namespace Engine;
using namespace Engine::Dialogue;
using DialogueTest::JournalPresenter;
using DialogueTest::Stage;

namespace {

// The lines take time only where a test sets framesPerLine, which is 0 by default.
const std::string kTwoSlowLines = "title: A_O\n---\none\ntwo\n===\n";

TEST(EngineDialoguePlayer, RunsUntilDialogCompleteHasFinished) {
    Stage stage(kTwoSlowLines);
    stage.presenter->framesPerLine = 2;
    // Play runs up to the first wait before it returns, so the first line is journaled without a
    // frame being stepped.
    stage.player->Play(*stage.presenter, "A_O");
    EXPECT_TRUE(stage.player->IsRunning());
    EXPECT_EQ(stage.presenter->journal, (std::vector<std::string>{"DialogStarted", "Line one @A_O"}));
    int frames = 0;
    while (stage.player->IsRunning() && frames < 50) {
        stage.world->Step(0.02f);
        ++frames;
    }
    // Line two starts in the frame in which line one ends, so 2 + 2 = 4 frames, with none added
    // for the final calls.
    EXPECT_EQ(frames, 4) << "each line waits two frames, the rest finishes at once";
    EXPECT_EQ(stage.presenter->journal.back(), "DialogComplete");
}

TEST(EngineDialoguePlayer, StopCompletesTheDialogueAndRunsNoFurtherStep) {
    Stage stage(kTwoSlowLines);
    stage.presenter->framesPerLine = 5;
    stage.player->Play(*stage.presenter, "A_O");
    stage.world->Step(0.02f);
    stage.player->Stop(*stage.presenter);
    EXPECT_FALSE(stage.player->IsRunning());
    // Twenty frames are more than the ten both lines would take, so a step that survived Stop
    // would show in the journal.
    for (int i = 0; i < 20; ++i) stage.world->Step(0.02f);
    // Stop goes straight to DialogComplete; the interrupted node gets no NodeComplete.
    EXPECT_EQ(stage.presenter->journal, (std::vector<std::string>{"DialogStarted", "Line one @A_O", "DialogComplete"}));
    stage.player->Stop(*stage.presenter);
    EXPECT_EQ(stage.presenter->journal.size(), 3u) << "stopping when nothing runs does nothing";
}

/// Stops its dialogue from inside its first line, or plays the next one from inside DialogComplete.
struct ReentrantPresenter : JournalPresenter {
    // Not owned. Must be set before play when stopInLine or playNext is used, since both paths
    // call through it unchecked.
    ScriptPlayer* player = nullptr;
    bool stopInLine = false;
    std::string playNext;  ///< Started from DialogComplete when set.
    Routine RunLine(LineView line) override {
        journal.push_back("Line " + std::string(line.Text));
        // Stop is called while this very routine is running, so the player ends a routine it is
        // still inside.
        if (stopInLine) player->Stop(*this);
        co_await NextFrame{};
    }
    Routine DialogComplete() override {
        journal.push_back("DialogComplete");
        // The exchange empties playNext before Play starts, so the DialogComplete of the chained
        // dialogue finds it empty. Otherwise that dialogue would start itself again without end.
        if (!playNext.empty()) player->Play(*this, std::exchange(playNext, {}));
        co_return;
    }
};

TEST(EngineDialoguePlayer, APresenterMayStopOrChainDialoguesFromItsOwnSteps) {
    Stage stage(kTwoSlowLines + "title: B_O\ntags: start\n---\nb\n===\n");
    auto& reentrant = stage.world->CreateGameObject("Reentrant").AddComponent<ReentrantPresenter>();
    reentrant.player = stage.player;
    reentrant.stopInLine = true;
    stage.player->Play(reentrant, "A_O");
    // The step count does not depend on IsRunning, so a second line played after the stop would be
    // caught.
    for (int i = 0; i < 10; ++i) stage.world->Step(0.02f);
    EXPECT_FALSE(stage.player->IsRunning());
    EXPECT_EQ(reentrant.journal, (std::vector<std::string>{"DialogStarted", "Line one", "DialogComplete"}));

    reentrant.journal.clear();
    reentrant.stopInLine = false;
    reentrant.playNext = "B_O";
    stage.player->Play(reentrant, "A_O");
    // The next dialogue starts inside the last call of the first, and IsRunning must stay true for
    // it, or this loop would leave before line b is done.
    for (int i = 0; i < 20 && stage.player->IsRunning(); ++i) stage.world->Step(0.02f);
    EXPECT_FALSE(stage.player->IsRunning());
    EXPECT_EQ(reentrant.journal, (std::vector<std::string>{"DialogStarted", "Line one", "Line two", "NodeComplete ", "DialogComplete",
                                                           "DialogStarted", "Line b", "NodeComplete ", "DialogComplete"}));
}

TEST(EngineDialoguePlayer, PlayingAgainStopsTheRoutinesOfRunnerAndPresenter) {
    Stage stage(kTwoSlowLines + "title: B_O\ntags: start\n---\nb\n===\n");
    stage.presenter->framesPerLine = 5;
    bool presenterRoutineRan = false;
    // The flag comes in as a parameter because parameters are copied into the coroutine frame,
    // while a lambda's captures stay in the lambda object.
    auto busy = [](bool* ran) -> Routine {
        co_await NextFrame{};
        *ran = true;
    };
    stage.player->Play(*stage.presenter, "A_O");
    // Would set the flag on the next frame, so the second Play has to end it first.
    stage.presenter->StartRoutine(busy(&presenterRoutineRan));
    stage.player->Play(*stage.presenter, "B_O");
    for (int i = 0; i < 20 && stage.player->IsRunning(); ++i) stage.world->Step(0.02f);
    EXPECT_FALSE(presenterRoutineRan);
    // A dialogue replaced by Play gets no DialogComplete, unlike one ended by Stop.
    EXPECT_EQ(stage.presenter->journal,
              (std::vector<std::string>{"DialogStarted", "Line one @A_O", "DialogStarted", "Line b @B_O", "NodeComplete ", "DialogComplete"}));
}

TEST(EngineDialoguePlayer, TheSpeakerComesFromTheNodeTitlesEnding) {
    struct Speaker {
        const char* node;
        int index;
    };
    // The last underscore and letter decide, so Well_K_M gives 0 for M and not 1 for K. The letter
    // must be upper case, and nothing is needed before the underscore, as in _O.
    const std::vector<Speaker> cases = {{"Farmer_M", 0}, {"Farmer_K", 1}, {"Farmer_O", 2}, {"Well_K_M", 0},
                                        {"Well_M_K", 1}, {"_O", 2}, {"Farmer_m", -1}, {"Farmer", -1}, {"", -1}};
    Stage stage("");
    for (const Speaker& c : cases) {
        CapturingLogSink log;
        stage.presenter->CurrentNodeName = c.node;
        EXPECT_EQ(stage.presenter->SpeakerIndex(), c.index) << c.node;
        // Checks both directions: a name without a speaker is reported, and one with a speaker is
        // not.
        EXPECT_EQ(log.Contains(LogLevel::Error, "names no speaker"), c.index < 0) << c.node;
    }
}

TEST(EngineDialoguePlayer, ThePresenterKnowsTheRunningNodeAtEachStep) {
    struct NodeNames : JournalPresenter {
        std::vector<std::string> seen;
        Routine RunLine(LineView line) override {
            seen.push_back(CurrentNodeName + "/" + std::string(line.Node));
            co_return;
        }
        Routine NodeComplete(std::string_view next) override {
            // At NodeComplete the current name is still that of the node being left, so the jump
            // gives A_M>B_K.
            seen.push_back(CurrentNodeName + ">" + std::string(next));
            co_return;
        }
    };
    Stage stage("title: A_M\n---\na\n<<jump B_K>>\n===\ntitle: B_K\n---\nb\n===\n");
    auto& names = stage.world->CreateGameObject("Names").AddComponent<NodeNames>();
    stage.player->Play(names, "A_M");
    // No step of this presenter waits here, so the whole dialogue has run when Play returns.
    EXPECT_EQ(names.seen, (std::vector<std::string>{"A_M/A_M", "A_M>B_K", "B_K/B_K", "B_K>"}));
}

TEST(EngineDialoguePlayer, ADestroyedPresenterEndsTheDialogue) {
    CapturingLogSink log;
    Stage stage(kTwoSlowLines);
    // Sits on an object of its own, so destroying it leaves the player in place.
    auto& elsewhere = stage.world->CreateGameObject("Overlay").AddComponent<JournalPresenter>();
    elsewhere.framesPerLine = 3;
    stage.player->Play(elsewhere, "A_O");
    // One of the line's three frames passes, so the presenter is destroyed in the middle of a
    // line.
    stage.world->Step(0.02f);
    stage.world->Destroy(*elsewhere.entity());
    for (int i = 0; i < 10; ++i) stage.world->Step(0.02f);
    EXPECT_FALSE(stage.player->IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the presenter was destroyed"));
}

TEST(EngineDialoguePlayer, RefusesAnUnknownStartNode) {
    CapturingLogSink log;
    Stage stage(kTwoSlowLines);
    stage.player->Play(*stage.presenter, "Nobody_O");
    EXPECT_FALSE(stage.player->IsRunning());
    // The title is checked before the presenter is called, so not even DialogStarted is journaled.
    EXPECT_TRUE(stage.presenter->journal.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no node titled 'Nobody_O'"));
}

struct Misuse {
    JournalPresenter::Misbehave misbehave;
    const char* error;
};

TEST(EngineDialoguePlayer, AMisusedChooserIsAnErrorThatEndsTheDialogueCleanly) {
    const std::vector<Misuse> cases = {
        {JournalPresenter::Misbehave::ChooseTwice, "called twice"},
        {JournalPresenter::Misbehave::NeverChoose, "ended without choosing"},
        {JournalPresenter::Misbehave::ChooseOutside, "option 2 is not in the option set"},
    };
    for (const Misuse& m : cases) {
        CapturingLogSink log;
        // The options have indices 0 and 1, so ChooseOutside passes 2. With ChooseTwice the first
        // call is valid, yet got.a must not play, because the second call comes before the
        // option's body starts.
        Stage stage("title: A_O\n---\n-> a\n    got.a\n-> b\n    got.b\nafter\n===\n");
        stage.presenter->misbehave = m.misbehave;
        stage.PlayToEnd("A_O");
        EXPECT_FALSE(stage.player->IsRunning()) << m.error;
        EXPECT_EQ(stage.presenter->journal, (std::vector<std::string>{"DialogStarted", "Options a|b", "DialogComplete"})) << m.error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, m.error)) << m.error;
    }
}

TEST(EngineDialoguePlayer, AChooserCalledAfterItsSetEndedEndsTheDialogue) {
    CapturingLogSink log;
    Stage stage("title: A_O\n---\n-> a\none\ntwo\n===\n");
    stage.presenter->framesPerLine = 3;
    stage.player->Play(*stage.presenter, "A_O");
    // One frame goes to the choice and two of three to line one, which is therefore still waiting.
    for (int i = 0; i < 3; ++i) stage.world->Step(0.02f);
    // Fatal, because the late call below needs the option set to be over and a line in progress.
    ASSERT_EQ(stage.presenter->journal.back(), "Line one @A_O");
    stage.presenter->kept(0);
    for (int i = 0; i < 20 && stage.player->IsRunning(); ++i) stage.world->Step(0.02f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "after its option set ended"));
    EXPECT_EQ(stage.presenter->journal.back(), "DialogComplete");
    EXPECT_EQ(std::count(stage.presenter->journal.begin(), stage.presenter->journal.end(), "Line two @A_O"), 0);
}

TEST(EngineDialoguePlayer, ADialogueThatNeverWaitsStillLetsFramesPass) {
    // Jumps forever between nodes with nothing to show: the frame loop must go on.
    Stage stage("title: A_O\n---\n<<set $n to $n + 1>>\n<<jump B_O>>\n===\ntitle: B_O\n---\n<<jump A_O>>\n===\n");
    // The script adds to $n without setting it first, so the count starts from this stored 0.
    stage.store->SetValue("$n", Value(0.0f));
    stage.player->Play(*stage.presenter, "A_O");
    for (int i = 0; i < 3; ++i) stage.world->Step(0.02f);
    EXPECT_TRUE(stage.player->IsRunning());
    const float passes = stage.store->GetValue("$n").AsNumber();
    EXPECT_GT(passes, 0);
    // Play and three steps give four turns, each with at most kInstantStepsPerFrame steps, and a
    // pass takes at least two, one for each jump. A limit of 100 would allow 4 * 100 / 2 = 200
    // passes.
    EXPECT_LE(passes, 4.0f * ScriptPlayer::kInstantStepsPerFrame / 2);
    stage.player->Stop(*stage.presenter);
}

TEST(EngineDialoguePlayer, CompilesItsScriptsAgainstItsLibraryAndReportsTheirErrors) {
    CapturingLogSink log;
    // The empty text loads no program, so Play has to compile the player's Scripts.
    Stage stage("");
    auto good = std::make_shared<DialogueScript>();
    good->Source = "title: A_O\n---\n<<note \"hello\">>\n===\n";
    auto bad = std::make_shared<DialogueScript>();
    bad->Source = "title: B_O\n---\n<<set $x to missing(1)>>\n===\n";
    // The name takes the file's place in diagnostics, hence "Broken:3:13" below.
    bad->SetName("Broken");
    stage.world->assets().Add("dialogue/Good.dialogue", good);
    stage.player->Scripts = {Ref<DialogueScript>(good)};
    stage.PlayToEnd("A_O");
    EXPECT_EQ(stage.notes, std::vector<std::string>{"hello"});
    stage.player->Scripts.push_back(Ref<DialogueScript>(bad));
    stage.player->Library().Register("extra", 0, ResultKind::None, {});  // a new library compiles again
    stage.player->Play(*stage.presenter, "A_O");
    // A_O has no error of its own, but one broken script keeps the whole set from playing.
    EXPECT_FALSE(stage.player->IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken:3:13: error: unknown function 'missing'"));
}

/// A presenter whose every routine finishes at once, allocating nothing.
class QuietPresenter : public Presenter {
public:
    long lines = 0;
    Routine DialogStarted() override { co_return; }
    Routine RunLine(LineView) override {
        ++lines;
        co_return;
    }
    Routine RunOptions(OptionSetView, OptionChooser chooser) override {
        // Chooses without waiting, so option.a is taken on each pass within the same frame.
        chooser(0);
        co_return;
    }
    Routine RunCommand(CommandView) override { co_return; }
    Routine NodeComplete(std::string_view) override { co_return; }
    Routine DialogComplete() override { co_return; }
};

TEST(EngineDialoguePlayer, LinesAllocateNothingOnceTheDialogueRuns) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "routine frames are not recycled under AddressSanitizer";
#endif
    // One pass meets a line, a set, a condition, an option set, a command and a jump, so each of
    // these is measured. Once Loop_O has been left, line.even plays on every second pass.
    Stage stage("title: Loop_O\n---\nline.one\n<<set $i to $i + 1>>\n<<if $i % 2 == 0 and visited(\"Loop_O\")>>\nline.even\n<<endif>>\n"
                "-> option.a\n    line.a\n-> option.b\n<<camera pan>>\n<<jump Loop_O>>\n===\n");
    auto& quiet = stage.world->CreateGameObject("Quiet").AddComponent<QuietPresenter>();
    stage.store->SetValue("$i", Value(0.0f));
    stage.player->Play(quiet, "Loop_O");
    for (int i = 0; i < 3; ++i) stage.world->Step(0.02f);  // warm up: first visits, routine frames
    const long before = quiet.lines;
    // Counts from its construction, so it must come after the warm-up.
    AllocationCounter counter;
    for (int i = 0; i < 20; ++i) stage.world->Step(0.02f);
    EXPECT_EQ(counter.Count(), 0u);
    // Over 20 frames this is more than 250 lines a frame. Without it, the zero above could come
    // from a dialogue that had ended.
    EXPECT_GT(quiet.lines - before, 5000) << "the loop kept running";
}

}  // namespace
