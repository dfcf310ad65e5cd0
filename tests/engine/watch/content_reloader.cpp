// Hot reload in a running headless world over a real content folder: files are
// saved as editors save them (a scratch file renamed over the old one), then
// the next frame must use them; a broken save keeps the previous version.
#include "engine/watch/content_reloader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ai/actions/wait_action.h"
#include "ai/tree/action_node.h"
#include "ai/tree/node.h"
#include "app/game_types.h"
#include "core/data/float_variable.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/dialogue/dialogue_script.h"
#include "engine/dialogue/memory_variable_store.h"
#include "engine/dialogue/presenter.h"
#include "engine/dialogue/script_player.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "tests/support/game_types.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Engine;

// The scratch file lies in the target's own folder, so the rename stays within one file system and
// replaces the old file in a single step.
void Save(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    const auto scratch = file.parent_path() / (file.filename().string() + "~");
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the rename.
    std::ofstream(scratch, std::ios::binary) << text;
    std::filesystem::rename(scratch, file);
}

// The arguments are pasted into the JSON as they are: "60" becomes a number, while a value with
// its own quotes becomes a string and breaks the field. `extra` follows the third object, so it
// must begin with a comma.
std::string HillScene(const std::string& fieldOfView, const std::string& postPosition, const std::string& extra = "") {
    return R"({"objects": [
  {"id": 1, "name": "Camera", "position": [0, 2, -5],
   "components": [{"type": "Engine.Camera", "id": 10, "fields": {"FieldOfView": )" + fieldOfView + R"(}}]},
  {"id": 2, "name": "Walker", "position": [1, 0, 1]},
  {"id": 3, "name": "Post", "position": )" + postPosition + "}" + extra + "]}";
}

/// Writes down each line it is given; everything else finishes at once.
class LinePresenter final : public Dialogue::Presenter {
public:
    // Holds copies of the text, so the lines can be compared after the dialogue has ended.
    std::vector<std::string> lines;
    Routine DialogStarted() override { co_return; }
    Routine RunLine(Dialogue::LineView line) override {
        lines.emplace_back(line.Text);
        co_return;
    }
    Routine RunOptions(Dialogue::OptionSetView, Dialogue::OptionChooser) override { co_return; }
    Routine RunCommand(Dialogue::CommandView) override { co_return; }
    Routine NodeComplete(std::string_view) override { co_return; }
    Routine DialogComplete() override { co_return; }
};

// Each test starts from a loaded scene called Hill with a reloader watching its folder. Members
// are destroyed in reverse order, so the reloader goes before the world it refers to, and the
// temporary folder outlasts both.
class ContentReloaderTest : public testing::Test {
protected:
    void SetUp() override {
        // The content is written before the watcher opens, so the first Frame() reports just what
        // the test itself saves.
        Save(dir.path() / "manifest.json", R"({"scenes": ["Hill"]})");
        Save(dir.path() / "scenes/Hill.scene", HillScene("60", "[4, 0, 4]"));
        Save(dir.path() / "assets/Drain.asset", R"({"type": "Quillfen.Data.FloatVariable", "fields": {"InitialValue": 1}})");
        Save(dir.path() / "dialogue/Talk.dialogue", "title: Talk_O\n---\nhello\n===\n");
        world = std::make_unique<World>(QuillfenTest::GameTypes(), dir.path());
        RegisterGameLoaders(world->assets());
        world->LoadScene("Hill");
        world->Step(0.02f);
        auto watcher = FileWatcher::Open(dir.path());
        // A failed assertion leaves SetUp here, before the watcher is dereferenced below.
        ASSERT_TRUE(watcher) << watcher.error();
        reloader = std::make_unique<ContentReloader>(*world, std::move(*watcher));
    }

    GameObject& Object(const char* name) {
        GameObject* found = world->Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    /// Polls the reloader and steps a frame; returns each outcome as "file: ok" or "file: <code>".
    std::vector<std::string> Frame() {
        std::vector<std::string> seen;
        // Polling comes before the step, so the frame that follows already runs on the reloaded
        // content.
        for (const auto& outcome : reloader->Poll())
            seen.push_back(outcome.file + ": " + (outcome.status ? "ok" : ErrorCodeName(outcome.status.code())));
        world->Step(0.02f);
        return seen;
    }

    QuillfenTest::TempDir dir{"reload"};
    std::unique_ptr<World> world;
    std::unique_ptr<ContentReloader> reloader;
    CapturingLogSink log;
};

using Outcomes = std::vector<std::string>;

TEST_F(ContentReloaderTest, AnAssetChangedOnDiskIsTheSameInstanceWithTheNewFieldsAFrameLater) {
    auto drain = world->assets().Load<Quillfen::Data::FloatVariable>("assets/Drain.asset");
    drain->Value = 0.25f;  // run-time state, which the file does not hold
    Save(dir.path() / "assets/Drain.asset", R"({"type": "Quillfen.Data.FloatVariable", "fields": {"InitialValue": 2.5}})");
    EXPECT_EQ(Frame(), Outcomes{"assets/Drain.asset: ok"});
    EXPECT_EQ(drain->InitialValue, 2.5f);
    EXPECT_EQ(drain->Value, 0.25f);
    // The revision counts applied reloads: 1 after this good save, still 0 after the broken one in
    // the next test.
    EXPECT_EQ(drain->revision(), 1u);
}

TEST_F(ContentReloaderTest, ABrokenSaveKeepsThePreviousVersionAndTellsFileAndField) {
    auto drain = world->assets().Load<Quillfen::Data::FloatVariable>("assets/Drain.asset");
    Save(dir.path() / "assets/Drain.asset", R"({"type": "Quillfen.Data.FloatVariable", "fields": {"InitialValue": "lots"}})");
    // The inner quotes turn the field of view into a JSON string. Both files are broken before a
    // single poll, so one bad file must not hide the other.
    Save(dir.path() / "scenes/Hill.scene", HillScene("\"wide\"", "[4, 0, 4]"));
    EXPECT_EQ(Frame(), (Outcomes{"assets/Drain.asset: BadContent", "scenes/Hill.scene: BadContent"}));
    EXPECT_EQ(drain->InitialValue, 1.0f);
    EXPECT_EQ(drain->revision(), 0u);
    EXPECT_EQ(Object("Camera").FindComponent<Camera>()->FieldOfView, 60.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "assets/Drain.asset, field 'InitialValue': expected a number"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "scenes/Hill.scene: object 'Camera' (id 1), component Engine.Camera (id 10), field 'FieldOfView'"));
}

TEST_F(ContentReloaderTest, ASceneChangeAppliesWhatChangedAndKeepsWhatPlayMoved) {
    Object("Walker").placement().localPosition = {7, 0, 3};  // the walker walked
    // The Walker's entry is the same in both versions of the file, so its moved position stays;
    // the field of view and the Post differ and are applied.
    Save(dir.path() / "scenes/Hill.scene", HillScene("75", "[9, 0, 9]"));
    EXPECT_EQ(Frame(), Outcomes{"scenes/Hill.scene: ok"});
    EXPECT_EQ(Object("Camera").FindComponent<Camera>()->FieldOfView, 75.0f);
    EXPECT_EQ(Object("Post").placement().localPosition, Vector3(9, 0, 9));
    EXPECT_EQ(Object("Walker").placement().localPosition, Vector3(7, 0, 3));
    // Compared with the version applied last, not the one first loaded.
    Object("Post").placement().localPosition = {0, 0, 0};
    // The Post's text equals that of the last save, [9, 0, 9], but not the first, [4, 0, 4]. A
    // comparison with the first version would see a change and move the Post from 0 back to 9.
    Save(dir.path() / "scenes/Hill.scene", HillScene("80", "[9, 0, 9]"));
    EXPECT_EQ(Frame(), Outcomes{"scenes/Hill.scene: ok"});
    EXPECT_EQ(Object("Camera").FindComponent<Camera>()->FieldOfView, 80.0f);
    EXPECT_EQ(Object("Post").placement().localPosition, Vector3(0, 0, 0));
}

TEST_F(ContentReloaderTest, ANewObjectNeedsARestartAndChangesNothing) {
    // The save also changes the field of view to 90. It must stay 60, because a save that cannot
    // be applied in full is refused as a whole.
    Save(dir.path() / "scenes/Hill.scene", HillScene("90", "[4, 0, 4]", R"(, {"id": 4, "name": "Stone"})"));
    EXPECT_EQ(Frame(), Outcomes{"scenes/Hill.scene: Unsupported"});
    EXPECT_EQ(Object("Camera").FindComponent<Camera>()->FieldOfView, 60.0f);
    EXPECT_EQ(world->Find("Stone"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "restart"));
}

TEST_F(ContentReloaderTest, ADialogueScriptChangedOnDiskPlaysItsNewLinesAndABrokenOneKeepsTheOld) {
    GameObject& holder = world->CreateGameObject("Talker");
    auto& player = holder.AddComponent<Dialogue::ScriptPlayer>();
    auto& store = holder.AddComponent<Dialogue::MemoryVariableStore>();
    auto& presenter = holder.AddComponent<LinePresenter>();
    player.Storage = &store;
    player.Scripts = {world->assets().Load<Dialogue::DialogueScript>("dialogue/Talk.dialogue")};
    world->Step(0.02f);
    auto play = [&] {
        presenter.lines.clear();
        player.Play(presenter, "Talk_O");
        // At most ten frames, so a dialogue that does not end fails the comparison instead of
        // hanging the test.
        for (int i = 0; i < 10 && player.IsRunning(); ++i) world->Step(0.02f);
        return presenter.lines;
    };
    EXPECT_EQ(play(), std::vector<std::string>{"hello"});
    Save(dir.path() / "dialogue/Talk.dialogue", "title: Talk_O\n---\ngood evening\n===\n");
    EXPECT_EQ(Frame(), Outcomes{"dialogue/Talk.dialogue: ok"});
    EXPECT_EQ(play(), std::vector<std::string>{"good evening"});
    // The jump names a node that does not exist. It stands on the third line of the file, after
    // the title and the dashes, hence the ":3" expected in the log.
    Save(dir.path() / "dialogue/Talk.dialogue", "title: Talk_O\n---\n<<jump Nowhere>>\n===\n");
    // Unlike a broken asset or scene, this save is reported as ok. The failure shows in the log
    // and in the old line being played again.
    EXPECT_EQ(Frame(), Outcomes{"dialogue/Talk.dialogue: ok"});
    EXPECT_EQ(play(), std::vector<std::string>{"good evening"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "dialogue/Talk.dialogue:3"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the previous version stays in use"));
}

TEST_F(ContentReloaderTest, ABehaviourTreeChangedOnDiskRunsItsNewNodesFromTheSameRoot) {
    auto tree = [](const char* duration) {
        return std::string(R"({"Sequence": "Wander", "children": [{"WaitAction": "Rest", "Duration": )") + duration + "}]}";
    };
    Save(dir.path() / "assets/ai/Wander.tree", tree("1"));
    auto root = world->assets().Load<Quillfen::AI::Node>("assets/ai/Wander.tree");
    // Walks down from the root on every call, as a reload may replace the nodes below it; a kept
    // child pointer could be stale. It gives -1 when the first child is not an action node holding
    // a WaitAction, which matches none of the expected durations.
    auto restDuration = [&] {
        auto* leaf = dynamic_cast<Quillfen::AI::ActionNode*>(root->Children.at(0).Get());
        auto* wait = leaf ? dynamic_cast<Quillfen::AI::WaitAction*>(leaf->Action.Get()) : nullptr;
        return wait ? wait->Duration : -1.0f;
    };
    EXPECT_EQ(restDuration(), 1.0f);
    Save(dir.path() / "assets/ai/Wander.tree", tree("4"));
    EXPECT_EQ(Frame(), Outcomes{"assets/ai/Wander.tree: ok"});
    EXPECT_EQ(restDuration(), 4.0f);
    // A quoted duration is a string where a number is expected, so the reload fails and the 4 of
    // the last good save stays.
    Save(dir.path() / "assets/ai/Wander.tree", tree("\"long\""));
    EXPECT_EQ(Frame(), Outcomes{"assets/ai/Wander.tree: BadContent"});
    EXPECT_EQ(restDuration(), 4.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Rest' (WaitAction), field 'Duration': expected a number"));
}

TEST_F(ContentReloaderTest, FilesTheGameDoesNotUseAreLeftForLater) {
    // The value is broken on purpose: reading this file would give BadContent, so an empty list
    // shows that an asset nobody loaded is not even tried.
    Save(dir.path() / "assets/Unused.asset", R"({"type": "Quillfen.Data.FloatVariable", "fields": {"InitialValue": "x"}})");
    Save(dir.path() / "notes.txt", "not content");
    EXPECT_EQ(Frame(), Outcomes{});
}

}  // namespace
