/*
 * Writes small JSON tree files into a temporary content folder, loads them through an asset
 * database, and checks either the tree that comes out or the text of the error. The loaders must
 * be registered on a database before it is asked for a tree; the fixture does so for its own, and
 * the tests of refused files do so for a fresh one per case. A path is loaded once per database,
 * so a fresh one keeps the results of one case from reaching the next.
 */
#include "ai/tree_file/tree_file.h"

#include <fstream>

#include <gtest/gtest.h>

#include "ai/actions/move_action.h"
#include "ai/actions/wait_action.h"
#include "ai/decisions/is_at.h"
#include "ai/tree/inverter.h"
#include "ai/tree/selector.h"
#include "ai/tree/sequence.h"
#include "ai/tree/tree_report.h"
#include "engine/asset/asset_database.h"
#include "engine/content/content_error.h"
#include "tests/ai/ai_test.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Quillfen::AI;

class TreeFileTest : public ::testing::Test {
protected:
    TreeFileTest() { Quillfen::RegisterAILoaders(assets); }
    // Makes the folders the path needs and replaces a file already there, so cases can reuse a
    // path. The stream is a temporary that closes at the end of its statement, which puts the text
    // on disk before a load reads it.
    void Write(const std::string& path, const std::string& json) {
        std::filesystem::create_directories((content.path() / path).parent_path());
        std::ofstream(content.path() / path) << json;
    }

    // Declared before assets because members are built in this order and the database is given
    // this folder's path.
    QuillfenTest::TempDir content{"ai-trees"};
    Engine::AssetDatabase assets{QuillfenTest::AITypes(), content.path()};
};

TEST_F(TreeFileTest, OneFileHoldsTheWholeTreeAndEveryPartBecomesAnAssetOfItsOwn) {
    // These two files are named by path from elsewhere: a string among a node's children stands
    // for another asset, in place of an entry written out in the tree.
    Write("ai/Shared.asset", R"({"type": "Quillfen.AI.WaitAction", "fields": {"Duration": 9}})");
    Write("ai/SharedNode.asset", R"({"type": "Quillfen.AI.ActionNode", "fields": {"Action": "ai/Shared.asset"}})");
    Write("ai/Kid.tree", R"({"Selector": "KidFollow", "Priority": 2, "children": [
        {"Sequence": "StayClose", "if": [{"IsAt": "NearMother", "Target_ID": "Player", "Radius": 2.2}],
         "children": [{"WaitAction": "Rest", "Duration": 0.6, "Variance": 0.3}]},
        {"Inverter": "NeverLost", "children": [{"Loop": "Forever"}]},
        {"Sequence": "CatchUp", "children": [
            {"SetTargetPlayer": "FindMother", "Target_ID": "Mother"},
            {"MoveAction": "WalkToMother", "Target_ID": "Mother", "Offset": 1.6},
            "ai/SharedNode.asset"]}]})");
    auto root = assets.Load<Selector>("ai/Kid.tree");
    EXPECT_EQ(root->Name(), "KidFollow");
    EXPECT_FLOAT_EQ(root->Priority, 2);
    std::string report;
    WriteTreeReport(*root, report);
    // Nothing has run yet, so the nodes show their starting state, Success. An action listed among
    // the children, such as Rest, comes out as two objects, an ActionNode and the action inside
    // it, both with the entry's name. SharedNode and Shared give no name and go by their file
    // names.
    EXPECT_EQ(report,
              "Selector 'KidFollow': Success\n"
              "  Sequence 'StayClose' if IsAt 'NearMother': Success\n"
              "    ActionNode 'Rest' does WaitAction 'Rest': Success\n"
              "  Inverter 'NeverLost': Success\n"
              "    Loop 'Forever': Success\n"
              "  Sequence 'CatchUp': Success\n"
              "    ActionNode 'FindMother' does SetTargetPlayer 'FindMother': Success\n"
              "    ActionNode 'WalkToMother' does MoveAction 'WalkToMother': Success\n"
              "    ActionNode 'SharedNode' does WaitAction 'Shared': Success\n");
    // The parts are kept by path; the fields are read.
    auto rest = assets.Load<WaitAction>("ai/Kid.tree#Rest.action");
    EXPECT_FLOAT_EQ(rest->Duration, 0.6f);
    EXPECT_FLOAT_EQ(rest->Variance, 0.3f);
    // A part's path is the file's path, a '#' and the entry's name. The action parts add
    // ".action", which keeps them apart from the nodes of the same name; a decision needs no such
    // ending.
    EXPECT_FLOAT_EQ(assets.Load<IsAt>("ai/Kid.tree#NearMother")->Radius, 2.2f);
    EXPECT_FLOAT_EQ(assets.Load<MoveAction>("ai/Kid.tree#WalkToMother.action")->Offset, 1.6f);
    // The third child was given as a path, so it must be the very object that loading this path
    // returns, not a copy of it.
    EXPECT_EQ(assets.Load<Sequence>("ai/Kid.tree#CatchUp")->Children[2].Get(),
              assets.Load<Node>("ai/SharedNode.asset").Get());
    EXPECT_EQ(assets.Load<Inverter>("ai/Kid.tree#NeverLost")->node(), assets.Load<Node>("ai/Kid.tree#Forever").Get());
    // Loaded once per path: a second controller naming the file shares its nodes (and their state).
    EXPECT_EQ(assets.Load<Selector>("ai/Kid.tree").Get(), root.Get());
}

TEST_F(TreeFileTest, MistakesNameTheFileTheEntryAndTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // One mistake to a file. A message points to an entry by its name, or by its parent and place,
    // as in "'Root' children [0]", when the entry has no kind to take a name from. Some rows give
    // just the telling part of the message, as it is searched for within the whole text.
    const Case cases[] = {
        {R"({"Sequence": "Root", "children": [{"Duration": 3}]})",
         "ai/Bad.tree: 'Root' children [0]: names no kind of Quillfen.AI.Node"},
        {R"({"Sequence": "Root", "Selector": "Other"})", "ai/Bad.tree: root: names two kinds, 'Sequence' and 'Selector'"},
        {R"({"Sequence": 4})", "the value of 'Sequence' must be the entry's name"},
        {R"({"Node": "Abstract"})", "'Node' is not a kind that can be made"},
        {R"({"Sequence": "Root", "children": [{"WaitAction": "Rest", "Duration": "long"}]})",
         "ai/Bad.tree: 'Rest' (WaitAction), field 'Duration': expected a number"},
        {R"({"Sequence": "Root", "Speed": 3})", "ai/Bad.tree: 'Root' (Sequence): unknown field 'Speed'"},
        {R"({"Sequence": "Root", "children": [{"WaitAction": "Root"}]})", "'Root': the name is used twice in the file"},
        {R"({"Inverter": "Not", "children": []})", "'Not' (Inverter): needs exactly one entry under \"children\", found 0"},
        {R"({"Sequence": "Root", "if": [{"Sequence": "NotADecision"}]})",
         "'Root' if [0]: names no kind of Quillfen.AI.Decision"},
        {R"({"Sequence": "Root", "children": ["ai/Gone.asset"]})", "'Root' children [0]: ai/Gone.asset"},
        {R"({"Sequence": "Root", "children": {"WaitAction": "Rest"}})", "ai/Bad.tree: 'Root', field 'children': expected a list of entries, found {\"WaitAction\":\"Rest\"}"},
        {R"({"Sequence": "Root", "if": 3})", "ai/Bad.tree: 'Root', field 'if': expected a list of decisions, found 3"},
        {R"([1, 2])", "ai/Bad.tree: root: expected a node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Engine::AssetDatabase fresh(QuillfenTest::AITypes(), content.path());
        Quillfen::RegisterAILoaders(fresh);
        Write("ai/Bad.tree", c.json);
        try {
            fresh.Load("ai/Bad.tree");
            // Reached when the load didn't throw. ADD_FAILURE records that and lets the remaining
            // cases run, whereas an exception of another type passes the catch below and ends the
            // test.
            ADD_FAILURE() << "loaded";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A tree naming its own file, or one that names it back, is refused with the
// chain of files at scene load, and a tree shared by two others loads once.
TEST_F(TreeFileTest, TreesThatLeadBackToThemselvesAreRefusedWithTheirChain) {
    // The expected chain starts with the file asked for and names the files passed through until
    // that first one turns up again.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* message;
    } cases[] = {
        {"names itself", {{"ai/A.tree", R"({"Selector": "Root", "children": ["ai/A.tree"]})"}},
         "ai/A.tree: loads itself through ai/A.tree -> ai/A.tree"},
        {"A to B to A", {{"ai/A.tree", R"({"Selector": "Root", "children": ["ai/B.tree"]})"},
                         {"ai/B.tree", R"({"Sequence": "Back", "children": ["ai/A.tree"]})"}},
         "ai/A.tree: loads itself through ai/A.tree -> ai/B.tree -> ai/A.tree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files have to exist before the load, since A's children bring in B. The second case
        // also overwrites the A.tree of the first.
        for (const auto& [path, json] : c.files) Write(path, json);
        Engine::AssetDatabase fresh(QuillfenTest::AITypes(), content.path());
        Quillfen::RegisterAILoaders(fresh);
        try {
            fresh.Load("ai/A.tree");
            ADD_FAILURE() << "loaded";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Sharing is not a loop: Both leads to Rest twice, through Left and through Right, but neither
    // way comes back to a file that is still being loaded. Rest.tree also shows that a single
    // action can be a file's whole content.
    Write("ai/Rest.tree", R"({"WaitAction": "Rest", "Duration": 0.5})");
    Write("ai/Left.tree", R"({"Sequence": "Left", "children": ["ai/Rest.tree"]})");
    Write("ai/Right.tree", R"({"Sequence": "Right", "children": ["ai/Rest.tree"]})");
    Write("ai/Both.tree", R"({"Selector": "Both", "children": ["ai/Left.tree", "ai/Right.tree"]})");
    auto both = assets.Load<Selector>("ai/Both.tree");
    ASSERT_TRUE(both);
    EXPECT_EQ(assets.Load("ai/Rest.tree").get(), assets.Load("ai/Rest.tree").get());
    auto left = assets.Load<Sequence>("ai/Left.tree"), right = assets.Load<Sequence>("ai/Right.tree");
    // Asserted, so that the test stops here instead of reading Children[0] from an empty list.
    ASSERT_EQ(left->Children.size(), 1u);
    ASSERT_EQ(right->Children.size(), 1u);
    EXPECT_EQ(left->Children[0].Get(), right->Children[0].Get()) << "the shared tree is one instance";
}

}  // namespace
