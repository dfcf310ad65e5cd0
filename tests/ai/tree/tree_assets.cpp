// Trees authored as asset files: nodes, decisions and actions refer to each
// other by path, and broken references name the file and the field.
#include <fstream>

#include <gtest/gtest.h>

#include "ai/actions/wait_action.h"
#include "ai/decisions/is_at.h"
#include "ai/tree/action_node.h"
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

// Gives each test its own temporary content directory and a database that reads from it. Files
// have to be written before the Load that reaches them, directly or through a reference.
class TreeAssetsTest : public ::testing::Test {
protected:
    // The parent directories come first because an output stream does not create them. The stream
    // is a temporary, so the file is flushed and closed when the statement ends and a Load right
    // after it sees the whole text.
    void Write(const std::string& path, const std::string& json) {
        std::filesystem::create_directories((content.path() / path).parent_path());
        std::ofstream(content.path() / path) << json;
    }
    // StayClose is reachable from the root in two ways, directly and as the child of NotClose,
    // which is what lets a test check sharing by path.
    void WriteRestTree() {
        Write("ai/Near.asset", R"({"type": "Quillfen.AI.IsAt", "fields": {"Target_ID": "Player", "Radius": 2.5}})");
        Write("ai/Rest.asset", R"({"type": "Quillfen.AI.WaitAction", "fields": {"Duration": 0.5, "Variance": 0.1}})");
        Write("ai/RestNode.asset", R"({"type": "Quillfen.AI.ActionNode", "fields": {"Action": "ai/Rest.asset"}})");
        Write("ai/StayClose.asset", R"({"type": "Quillfen.AI.Sequence",
            "fields": {"Decisions": ["ai/Near.asset"], "Children": ["ai/RestNode.asset"]}})");
        Write("ai/NotClose.asset", R"({"type": "Quillfen.AI.Inverter", "fields": {"node": "ai/StayClose.asset"}})");
        Write("ai/Root.asset", R"({"type": "Quillfen.AI.Selector",
            "fields": {"Children": ["ai/StayClose.asset", "ai/NotClose.asset"]}})");
    }

    // Has to stay above the database: members are initialised in declaration order, and the
    // database is built from this directory's path.
    QuillfenTest::TempDir content{"ai-content"};
    Engine::AssetDatabase assets{QuillfenTest::AITypes(), content.path()};
};

TEST_F(TreeAssetsTest, ATreeOfAssetFilesLoadsWithItsNodesSharedByPath) {
    WriteRestTree();
    auto root = assets.Load<Selector>("ai/Root.asset");
    ASSERT_EQ(root->Children.size(), 2u);
    // The children are held as base nodes, so the casts prove that the type string in each file
    // chose the class.
    auto* stayClose = dynamic_cast<Sequence*>(root->Children[0].Get());
    auto* notClose = dynamic_cast<Inverter*>(root->Children[1].Get());
    ASSERT_NE(stayClose, nullptr);
    ASSERT_NE(notClose, nullptr);
    EXPECT_EQ(notClose->node(), stayClose);  // one instance per path
    ASSERT_EQ(stayClose->Decisions.size(), 1u);
    // A cast to a reference throws std::bad_cast if the decision has another type, so no null
    // check is needed here.
    EXPECT_FLOAT_EQ(dynamic_cast<IsAt&>(*stayClose->Decisions[0]).Radius, 2.5f);
    auto* rest = dynamic_cast<ActionNode*>(stayClose->Children[0].Get());
    ASSERT_NE(rest, nullptr);
    EXPECT_FLOAT_EQ(dynamic_cast<WaitAction&>(*rest->Action).Variance, 0.1f);

    std::string report;
    WriteTreeReport(*root, report);
    // The report indents two spaces per level and prints a shared node under each parent, so
    // StayClose appears twice although it is one object. The test evaluates nothing beforehand;
    // Success is what the report shows for nodes that have not run.
    EXPECT_EQ(report,
              "Selector 'Root': Success\n"
              "  Sequence 'StayClose' if IsAt 'Near': Success\n"
              "    ActionNode 'RestNode' does WaitAction 'Rest': Success\n"
              "  Inverter 'NotClose': Success\n"
              "    Sequence 'StayClose' if IsAt 'Near': Success\n"
              "      ActionNode 'RestNode' does WaitAction 'Rest': Success\n");
}

// Each case needs to appear only as a part of the error text. Gone.asset is reported under its own
// path, while the other cases name the file that holds the bad field.
TEST_F(TreeAssetsTest, BrokenReferencesNameTheFileAndTheField) {
    struct Case {
        const char* file;
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"ai/NullChild.asset", R"({"type": "Quillfen.AI.Selector", "fields": {"Children": [null]}})",
         "ai/NullChild.asset: field 'Children' [0]: expected a reference to an asset, found null"},
        {"ai/NullDecision.asset", R"({"type": "Quillfen.AI.Sequence", "fields": {"Decisions": [null]}})",
         "ai/NullDecision.asset: field 'Decisions' [0]"},
        {"ai/NoAction.asset", R"({"type": "Quillfen.AI.ActionNode", "fields": {}})",
         "ai/NoAction.asset: field 'Action': expected a reference to an action, found null"},
        {"ai/NoChild.asset", R"({"type": "Quillfen.AI.Inverter", "fields": {}})",
         "ai/NoChild.asset: field 'node'"},
        {"ai/Missing.asset", R"({"type": "Quillfen.AI.Selector", "fields": {"Children": ["ai/Gone.asset"]}})",
         "ai/Gone.asset"},
        {"ai/WrongKind.asset", R"({"type": "Quillfen.AI.ActionNode", "fields": {"Action": "ai/Near.asset"}})",
         "ai/WrongKind.asset"},
    };
    // WrongKind refers to ai/Near.asset, so that file must exist: the load then fails because a
    // decision stands where an action belongs, not because the file is absent.
    WriteRestTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.json);
        try {
            assets.Load(c.file);
            // Reached only if Load did not throw. It records a failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
