#include "localization/translation_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/content_error.h"

namespace {

using Quillfen::Localization::TranslationTables;

TEST(TranslationTables, ReadsBothTablesAsAuthoredAndAnswersWhichLackAKey) {
    const auto fixture = std::filesystem::path(QF_SOURCE_DIR) / "tests/localization/fixture/broken";
    const auto tables = TranslationTables::Read(fixture);
    ASSERT_EQ(tables.tables().size(), 2u);
    EXPECT_EQ(tables.tables()[0].language, "EnglishUS");
    EXPECT_EQ(tables.tables()[1].file, "loc/Danish.asset");
    EXPECT_EQ(tables.tables()[0].entries.size(), 9u);  // the doubled key is kept as written
    EXPECT_EQ(tables.resourceFile(), "loc/Localizations.asset");

    EXPECT_TRUE(tables.Has("hud_save"));
    EXPECT_FALSE(tables.Has("hud_child"));
    EXPECT_FALSE(tables.Has("HUD_SAVE"));
    EXPECT_EQ(tables.FilesMissing("hud_child"), std::vector<std::string>{"loc/Danish.asset"});
    EXPECT_EQ(tables.FilesMissing("menu_title"), (std::vector<std::string>{"loc/EnglishUS.asset", "loc/Danish.asset"}));
}

TEST(TranslationTables, AContentFolderWithoutTheResourceIsAContentError) {
    try {
        TranslationTables::Read(std::filesystem::path(QF_SOURCE_DIR) / "tests/localization");
        FAIL() << "read a folder without a manifest";
    } catch (const Engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("manifest.json"), std::string::npos) << e.what();
    }
}

}  // namespace
