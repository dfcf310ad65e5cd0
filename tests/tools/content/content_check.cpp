#include "tools/content/content_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/game_types.h"

namespace {

const std::filesystem::path kFixture = std::filesystem::path(QF_SOURCE_DIR) / "tests/tools/content/fixture/broken";

std::vector<std::string> Described(const ContentTool::CheckReport& report) {
    std::vector<std::string> lines;
    for (const ContentTool::Problem& p : report.problems) lines.push_back(ContentTool::Describe(p));
    return lines;
}

// Each broken file of the fixture is told once, at its file and line, naming the field and
// what is wrong; the good asset and the good scene are loaded too and say nothing.
TEST(ContentCheck, TellsEveryFaultOfTheFolderWithFileLineAndField) {
    struct Expected {
        const char* place;    ///< How the line starts.
        const char* mention;  ///< What it must name.
    };
    const Expected expected[] = {
        {"assets/Drain.asset:2: ", "unknown field 'InitialValu' of Quillfen.Data.FloatVariable"},
        {"assets/Torn.asset:3: ", "not valid JSON (line 3, column 1)"},
        {"assets/Wander.tree:2: ", "'Rest' (WaitAction), field 'Duration': expected a number, found \"long\""},
        {"dialogue/Stray.dialogue:4: ", "unknown node 'Nowhere'"},
        {"scenes/Broken.scene:5: ",
         "object 'Camera' (id 1), component Engine.Camera (id 10), field 'FieldOfView': expected a number"},
    };
    const auto report = ContentTool::CheckContentFolder(QuillfenTest::GameTypes(), kFixture);
    const std::vector<std::string> lines = Described(report);
    ASSERT_EQ(lines.size(), std::size(expected)) << testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(expected[i].place, 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(expected[i].mention), std::string::npos) << lines[i];
    }
    EXPECT_EQ(report.filesChecked, 8);  // the manifest, two scenes, four assets and the script
}

TEST(ContentCheck, AMissingManifestIsTold) {
    const auto report = ContentTool::CheckContentFolder(QuillfenTest::GameTypes(), kFixture / "assets");
    const auto lines = Described(report);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "manifest.json: missing or broken; scenes and templates are not checked"),
              lines.end())
        << testing::PrintToString(lines);
    // The assets are still checked without it.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Drain.asset:2: ", 0) == 0; }),
              lines.end());
}

}  // namespace
