/*
 * Runs a small follow tree on one NPC and compares the text of the tree report with the exact
 * lines expected, first through the static report call and then through a command typed into a
 * host's console. The fixture sets up the world, the player and the tree; the tests step the world
 * to bring the nodes into known states before they read them. Names and type stamps must be in
 * place before a report is made, since its lines are built from them.
 */
#include "ai/console/tree_console_command.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "devtools/console/console.h"
#include "devtools/host/game.h"
#include "devtools/overlay/debug_overlay_resources.h"
#include "tests/ai/npc_world.h"

namespace {

using Quillfen::AI::TreeConsoleCommand;

class TreeConsoleCommandTest : public ::testing::Test {
protected:
    TreeConsoleCommandTest() {
        player = &field.AddPlayer({0, 0, 0});
        name(tree.root, "KidFollow");
        name(tree.stay, "StayClose");
        name(tree.catchUp, "CatchUp");
        name(tree.keep[0], "RestNode");
        name(tree.keep[1], "FindMotherNode");
        name(tree.keep[2], "WalkToMotherNode");
        name(tree.isNear, "NearMother");
        name(tree.rest, "Rest");
        name(tree.target, "FindMother");
        name(tree.walk, "WalkToMother");
        // the report names each kind by its registered type
        for (const auto& o : std::initializer_list<std::shared_ptr<Engine::Object>>{
                 tree.root, tree.stay, tree.catchUp, tree.keep[0], tree.keep[1], tree.keep[2], tree.isNear, tree.rest,
                 tree.target, tree.walk})
            QuillfenTest::AITypes().Stamp(*o);
        // Ten units from the player at the origin, far outside the 2.2 radius of the tree's
        // nearness check, so the first step passes over the resting branch and takes the walking
        // one.
        field.AddNpc("Kid", {-10, 0, 0}, tree.root, field.NewContext("Kid"));
    }
    static void name(const std::shared_ptr<Engine::Object>& o, const char* n) { o->SetName(n); }

    QuillfenTest::NpcWorld field;
    QuillfenTest::FollowTree tree;
    Engine::GameObject* player = nullptr;
};

TEST_F(TreeConsoleCommandTest, TheReportShowsEachNodesLastStateAndTheRunningBranch) {
    field.world.Step(0.02f);  // far from the player: she walks
    // StayClose and RestNode show Success without having run: that is a node's starting state, and
    // a branch whose decision fails keeps the state it had.
    EXPECT_EQ(TreeConsoleCommand::Report(field.world, "Kid"),
              "Kid: KidFollow\n"
              "Selector 'KidFollow': Running\n"
              "  Sequence 'StayClose' if IsAt 'NearMother': Success\n"
              "    ActionNode 'RestNode' does WaitAction 'Rest': Success\n"
              "  Sequence 'CatchUp': Running  <- running\n"
              "    ActionNode 'FindMotherNode' does SetTargetPlayer 'FindMother': Success\n"
              "    ActionNode 'WalkToMotherNode' does MoveAction 'WalkToMother': Running  <- running\n");
    EXPECT_EQ(TreeConsoleCommand::Report(field.world, "Nobody"), "No NPC is named 'Nobody'\n");
}

TEST_F(TreeConsoleCommandTest, OnlyTheBranchBeingContinuedIsMarked) {
    field.world.Step(0.02f);  // she walks up to the player
    // One unit from where the NPC now stands, inside the 2.2 radius, so the resting branch takes
    // over in the next step although the walk was still running.
    player->placement().SetPosition(field.world.Find("Kid")->placement().position() + Engine::Vector3(1, 0, 0));
    field.world.Step(0.02f);  // near now: she rests, and the walk she left keeps its last state unmarked
    EXPECT_EQ(TreeConsoleCommand::Report(field.world, "Kid"),
              "Kid: KidFollow\n"
              "Selector 'KidFollow': Running\n"
              "  Sequence 'StayClose' if IsAt 'NearMother': Running  <- running\n"
              "    ActionNode 'RestNode' does WaitAction 'Rest': Running  <- running\n"
              "  Sequence 'CatchUp': Running\n"
              "    ActionNode 'FindMotherNode' does SetTargetPlayer 'FindMother': Success\n"
              "    ActionNode 'WalkToMotherNode' does MoveAction 'WalkToMother': Running\n");
}

TEST_F(TreeConsoleCommandTest, TheCommandIsRegisteredOnceWithTheToolsConsoleAndPrintsTheReport) {
    // the tools' overlay needs its glyph atlas: the shipped one
    auto overlay = std::make_shared<DebugOverlayResources>();
    // The overlay's picture, inside the world's content folder like any asset's file.
    std::filesystem::create_directories(field.folder / "assets/devtools");
    // copy_file throws when its target exists, so this counts on a content folder that holds no
    // atlas yet.
    std::filesystem::copy_file(QF_SOURCE_DIR "/content/assets/devtools/GlyphAtlas.png",
                               field.folder / "assets/devtools/GlyphAtlas.png");
    overlay->glyphAtlas = "assets/devtools/GlyphAtlas.png";
    field.world.assets().Add("assets/devtools/DebugOverlayResources.asset", overlay);
    field.world.assets().AddResource("DebugOverlayResources", "assets/devtools/DebugOverlayResources.asset");
    Game host(field.world);
    host.Init();
    for (int i = 0; i < 2; ++i) field.world.CreateGameObject("Tools").AddComponent<TreeConsoleCommand>();
    Engine::CapturingLogSink log;
    field.world.Step(0.02f);
    EXPECT_TRUE(log.Entries().empty());  // the second component finds the command there already
    Console& console = *host.hostConsole();
    console.ExecuteCommand("showtree Kid");
    std::string shown;
    // Takes the last nine lines. The report for this NPC fills seven, which leaves room for two
    // others, and the checks below therefore look for parts of the text instead of comparing it
    // whole.
    for (int line = console.lastLine() - 8; line <= console.lastLine(); ++line) shown += console.LineText(line) + "\n";
    EXPECT_NE(shown.find("Selector 'KidFollow': Running"), std::string::npos) << shown;
    EXPECT_NE(shown.find("MoveAction 'WalkToMother': Running  <- running"), std::string::npos) << shown;
    host.Shutdown();
}

}  // namespace
