// A translation table read again while the game runs: the shared table takes the new texts
// and the labels are told (LanguageChangedEvent), only for the language in use.
#include <gtest/gtest.h>

#include <fstream>

#include "core/events/game_event.h"
#include "engine/core/world.h"
#include "localization/localization_manager.h"
#include "tests/support/game_types.h"
#include "tests/support/temp_dir.h"

namespace {

using Quillfen::Localization::LocalizationManager;

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// a following Reload reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// `hello` is pasted into the JSON unescaped, so it must hold no quote or backslash.
std::string Table(const char* hello) {
    return std::string(R"({"type": "Quillfen.Localization.Language", "fields": {"Translations": [{"Id": "hello", "Value": ")") +
           hello + "\"}]}}";
}

struct Counter final : Quillfen::Events::IEventListener {
    int raised = 0;
    void OnEventRaised() override { ++raised; }
};

TEST(TableReload, TheLanguageInUseShowsItsNewTextsAndTellsTheLabels) {
    QuillfenTest::TempDir dir{"loc-reload"};
    Write(dir.path() / "manifest.json", R"({"scenes": [], "resources": {"Localizations": "assets/loc/Localizations.asset"}})");
    // CurrentLanguage and EnglishUS name the same file, which makes English the language in use;
    // Danish is only known to the asset.
    Write(dir.path() / "assets/loc/Localizations.asset", R"({"type": "Quillfen.Localization.Localization", "fields": {
      "CurrentLanguage": "assets/loc/EnglishUS.asset", "EnglishUS": "assets/loc/EnglishUS.asset",
      "Danish": "assets/loc/Danish.asset", "LanguageChangedEvent": "assets/loc/Changed.asset"}})");
    Write(dir.path() / "assets/loc/Changed.asset", R"({"type": "Quillfen.Events.GameEvent"})");
    Write(dir.path() / "assets/loc/EnglishUS.asset", Table("Hello"));
    Write(dir.path() / "assets/loc/Danish.asset", Table("Hej"));
    Engine::World world(QuillfenTest::GameTypes(), dir.path());
    // The manager is used through static calls and gets a pointer to this world's assets, so it
    // has to let go of them before the world is destroyed.
    LocalizationManager::UseResources(&world.assets());
    EXPECT_EQ(LocalizationManager::GetTranslation("hello"), "Hello");
    Counter labels;
    // The event is loaded by the path that LanguageChangedEvent names, so the counter hears what a
    // label would hear.
    world.assets().Load<Quillfen::Events::GameEvent>("assets/loc/Changed.asset")->Listeners.push_back(&labels);

    // Reload succeeds here too, but the shared table keeps "Hello" and the count stays 0.
    Write(dir.path() / "assets/loc/Danish.asset", Table("Goddag"));
    ASSERT_TRUE(world.assets().Reload("assets/loc/Danish.asset"));
    EXPECT_EQ(LocalizationManager::GetTranslation("hello"), "Hello") << "Danish is not in use";
    EXPECT_EQ(labels.raised, 0);

    // The same step on the current table replaces the shared text and raises the event once,
    // taking the count from 0 to 1.
    Write(dir.path() / "assets/loc/EnglishUS.asset", Table("Good evening"));
    ASSERT_TRUE(world.assets().Reload("assets/loc/EnglishUS.asset"));
    EXPECT_EQ(LocalizationManager::GetTranslation("hello"), "Good evening");
    EXPECT_EQ(labels.raised, 1);
    LocalizationManager::UseResources(nullptr);
}

}  // namespace
