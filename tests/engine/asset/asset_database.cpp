// One shared instance per asset, every kind of authored field, hooks, resources and loaders.
#include "engine/asset/asset_database.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/reflect/describe.h"
#include "tests/engine/core/test_types.h"

using namespace Engine;
using EngineTest::Settings;

namespace {

// Each test gets its own registry and content folder, and makes its own AssetDatabase over them,
// so nothing loaded in one test is seen by another.
class EngineCoreAssets : public ::testing::Test {
protected:
    EngineCoreAssets() { EngineTest::RegisterTestTypes(types); }
    TypeRegistry types;
    EngineTest::ContentFolder content;
};

TEST_F(EngineCoreAssets, ReadsEveryKindOfFieldIntoOneSharedInstance) {
    // Range leaves out From, to show that an absent field keeps its default. Tint is read as red,
    // green, blue, alpha, so both 80 pairs are hex for 128.
    content.Write("assets/data/Tuning.asset", R"({"type": "Test.Settings", "fields": {
        "InitialValue": 2.5, "Count": 3, "Flag": true, "Title": "Dusk",
        "Size": [1, 2], "Offset": {"x": 1, "y": 2, "z": 3}, "Turn": {"euler": [0, 90, 0]},
        "Tint": "#FF800080", "Feeling": "Sleepy", "Steps": [1, 2, 3], "Weights": [0.5, 0.25, 0.25],
        "Range": {"To": 4}, "Ranges": [{"From": 1, "To": 2}], "Next": "assets/data/Other.asset"}})");
    // Points back at Tuning, so loading either one leads round to the other.
    content.Write("assets/data/Other.asset", R"({"type": "Test.Settings", "fields": {"Next": "assets/data/Tuning.asset"}})");
    // Held by pointer so that the test can destroy the database while it still holds an asset.
    auto db = std::make_unique<AssetDatabase>(types, content.path());
    Ref<Settings> tuning = db->Load<Settings>("assets/data/Tuning.asset");
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->Name(), "Tuning");
    EXPECT_EQ(tuning->path(), "assets/data/Tuning.asset");
    EXPECT_EQ(tuning->Value, 2.5f) << "OnAfterLoad copied InitialValue";
    // Still one, although Other leads back to Tuning during the load.
    EXPECT_EQ(tuning->afterLoads, 1);
    EXPECT_EQ(tuning->Count, 3);
    EXPECT_TRUE(tuning->Flag);
    EXPECT_EQ(tuning->Title, "Dusk");
    EXPECT_EQ(tuning->Size, Vector2(1, 2));
    EXPECT_EQ(tuning->Offset, Vector3(1, 2, 3));
    // The angle goes through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(ToEuler(tuning->Turn).y, 90.0f, 0.01f);
    EXPECT_NEAR(tuning->Tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(tuning->Tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(tuning->Feeling, EngineTest::Mood::Sleepy);
    EXPECT_EQ(tuning->Steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tuning->Weights[0], 0.5f);
    EXPECT_EQ(tuning->Range.From, 0.0f);
    EXPECT_EQ(tuning->Range.To, 4.0f);
    ASSERT_EQ(tuning->Ranges.size(), 1u);
    EXPECT_EQ(tuning->Ranges[0].To, 2.0f);
    // Assets that refer to each other share the one instance of each.
    ASSERT_TRUE(tuning->Next);
    // Compares addresses: the way round through Other must end at the very same object, not an
    // equal copy.
    EXPECT_EQ(tuning->Next->Next.Get(), tuning.Get());
    EXPECT_EQ(db->Load("assets/data/Other.asset").get(), tuning->Next.Get());
    EXPECT_EQ(db->Load<Settings>("assets/data/Tuning.asset").Get(), tuning.Get());
    EXPECT_EQ(db->Load<Settings>("assets/./data//Tuning.asset").Get(), tuning.Get()) << "one instance per file";

    // This shared pointer keeps the asset alive past the end of the database, so the unload hook's
    // count can still be read.
    const std::shared_ptr<Asset> kept = tuning.Lock();
    db.reset();
    EXPECT_EQ(static_cast<Settings&>(*kept).beforeUnloads, 1);
}

TEST_F(EngineCoreAssets, WritingFieldsReadsBackTheSameValues) {
    content.Write("assets/A.asset", R"({"type": "Test.Settings", "fields": {"Count": 9, "Tint": [0.1, 0.2, 0.3], "Feeling": "Angry", "Ranges": [{"From": 3}]}})");
    AssetDatabase db(types, content.path());
    auto a = db.Load<Settings>("assets/A.asset");
    const Json saved = WriteRecord(types, *a);
    EXPECT_EQ(saved["Feeling"], "Angry");
    EXPECT_EQ(saved["Next"], nullptr);
    Settings copy;
    // The database is passed so that asset paths can be resolved; "copy" is the name that errors
    // would begin with.
    ReadRecord(types, copy, saved, "copy", &db);
    EXPECT_EQ(copy.Count, 9);
    EXPECT_EQ(copy.Tint, a->Tint);
    EXPECT_EQ(copy.Feeling, EngineTest::Mood::Angry);
    ASSERT_EQ(copy.Ranges.size(), 1u);
    EXPECT_EQ(copy.Ranges[0].From, 3.0f);
    try {
        // A component reference is no asset path, so the read must throw. ADD_FAILURE is reached
        // only if it doesn't.
        ReadRecord(types, copy, Json::parse(R"({"Next": {"component": 3}})"), "save 'Auto'");
        ADD_FAILURE();
    } catch (const ContentError& e) {
        // The message joins the caller's label, the field's name, the expected type and the JSON
        // that was found.
        EXPECT_EQ(std::string(e.what()), "save 'Auto', field 'Next': expected an asset path of Test.Settings or null, found {\"component\":3}");
    }
}

TEST_F(EngineCoreAssets, TheLoadingEdgeTellsAMissingAssetFromABrokenOne) {
    content.Write("assets/Good.asset", R"({"type": "Test.Settings", "fields": {"Title": "fine"}})");
    content.Write("assets/Broken.asset", R"({"type": "Test.Settings", "fields": {"Title": 3}})");
    // The last string is never closed, so this fails as JSON, before any field is looked at.
    // Broken.asset is valid JSON with a number where text belongs.
    content.Write("resources/Shelf.asset", R"({"type": "Test.Settings", "fields": {"Title": "}})");
    AssetDatabase db(types, content.path());
    // The loads run while this array is being built; the loop below only compares their results.
    const struct {
        const char* what;
        Result<std::shared_ptr<Asset>> loaded;
        ErrorCode code;
        const char* message;  ///< The start of the message.
    } cases[] = {
        {"good", db.TryLoad("assets/Good.asset"), ErrorCode::None, ""},
        {"missing", db.TryLoad("assets/Gone.asset"), ErrorCode::NotFound, "assets/Gone.asset: asset not found"},
        {"broken", db.TryLoad("assets/Broken.asset"), ErrorCode::BadContent, "assets/Broken.asset, field 'Title': expected"},
        {"outside the folder", db.TryLoad("../secret.asset"), ErrorCode::BadContent, "../secret.asset: the path climbs out"},
        {"missing resource", db.TryLoadResource("Nothing"), ErrorCode::NotFound,
         "resource \"Nothing\" is neither in manifest.json nor at resources/Nothing.asset"},
        {"broken resource", db.TryLoadResource("Shelf"), ErrorCode::BadContent, "resources/Shelf.asset: not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.loaded.code(), c.code) << c.loaded.error();
        // Finding the text at position 0 means the error starts with it. The good case has an
        // empty start, which matches anything, so there the code is the real check.
        EXPECT_EQ(c.loaded.error().rfind(c.message, 0), 0u) << c.loaded.error();
    }
    EXPECT_EQ(std::dynamic_pointer_cast<Settings>(*cases[0].loaded)->Title, "fine");
}

TEST_F(EngineCoreAssets, ResourcesLoadByNameAndLoadersByExtension) {
    content.Write("assets/Localizations.asset", R"({"type": "Test.Settings", "fields": {"Title": "tables"}})");
    content.Write("pictures/Logo.png", "not really a png");
    AssetDatabase db(types, content.path());
    // Ties a bare name to a path, so the asset needn't lie in resources/.
    db.AddResource("Localizations", "assets/Localizations.asset");
    auto loc = std::dynamic_pointer_cast<Settings>(db.LoadResource("Localizations"));
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(loc->Title, "tables");
    // An unknown resource gives null here, where TryLoadResource reports NotFound.
    EXPECT_EQ(db.LoadResource("Nothing"), nullptr);
    // Written after the database was made, so the folder must be looked at when the name is asked
    // for.
    content.Write("resources/DebugOverlayResources.asset", R"({"type": "Test.Settings", "fields": {"Count": 2}})");
    auto overlay = std::dynamic_pointer_cast<Settings>(db.LoadResource("DebugOverlayResources"));
    ASSERT_NE(overlay, nullptr) << "unlisted resources are found in resources/";
    EXPECT_EQ(overlay->Count, 2);

    // No loader handles .png yet. The failure must not be remembered, as the same path has to load
    // once the loader is registered.
    EXPECT_THROW(db.Load("pictures/Logo.png"), ContentError);
    int loads = 0;
    db.RegisterLoader(".png", [&](const std::filesystem::path& file, AssetDatabase&) {
        ++loads;
        auto made = std::make_shared<Settings>();
        made->Title = file.filename().string();
        return made;
    });
    auto logo = db.Load<Settings>("pictures/Logo.png");
    EXPECT_EQ(logo->Title, "Logo.png");
    // The loader sets only Title, so the name must come from the path, without its extension.
    EXPECT_EQ(logo->Name(), "Logo");
    EXPECT_EQ(db.Load("pictures/Logo.png").get(), logo.Get());
    // The second Load was answered with the instance already made, without calling the loader.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(logo->Type(), types.Find("Test.Settings"));
}

// A ".links" file names, one a line, the files it loads in turn.
std::shared_ptr<Asset> LoadLinks(const std::filesystem::path& file, AssetDatabase& db, int& loads) {
    // Counted on entry, so a call that ends in an exception counts as well.
    ++loads;
    auto made = std::make_shared<Settings>();
    std::ifstream in(file);
    // Each line is loaded through the same database, which calls this function again for a nested
    // .links path. That is how a cycle can form, and the exception that refuses it passes out
    // through this loop.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) made->Count += static_cast<int>(db.Load(line) != nullptr);
    return made;
}

TEST_F(EngineCoreAssets, ALoaderFileThatLeadsBackToItselfIsRefusedWithItsChain) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::string message;  ///< Empty: loads.
        int loads;            ///< Loader calls for the first file.
    };
    // The chain starts at the file that is repeated, not the one first asked for: in the third
    // case a leads to b, b to c and c back to b, so a isn't named though its loader ran, making
    // three calls. JSON assets may refer to each other in a ring, and only a.links counts as a
    // loader call there. In the last case b and c both list d, which is loaded once, giving four
    // calls.
    const Case cases[] = {
        {"names itself", {{"a.links", "a.links\n"}}, "a.links: loads itself through a.links -> a.links", 1},
        {"A to B to A", {{"a.links", "b.links\n"}, {"b.links", "a.links\n"}},
         "a.links: loads itself through a.links -> b.links -> a.links", 2},
        {"a cycle below the first file", {{"a.links", "b.links\n"}, {"b.links", "c.links\n"}, {"c.links", "b.links\n"}},
         "b.links: loads itself through b.links -> c.links -> b.links", 3},
        {"through a JSON asset", {{"a.links", "m.asset\n"}, {"m.asset", R"({"type": "Test.Settings", "fields": {"Next": "n.asset"}})"},
                                  {"n.asset", R"({"type": "Test.Settings", "fields": {"Next": "m.asset"}})"}}, "", 1},
        {"a shared file reached twice", {{"a.links", "b.links\nc.links\n"}, {"b.links", "d.links\n"}, {"c.links", "d.links\n"}, {"d.links", ""}},
         "", 4},
    };
    for (const Case& c : cases) {
        // The cases reuse the same names, so each needs a folder and a database of its own.
        EngineTest::ContentFolder folder;
        for (const auto& [path, text] : c.files) folder.Write(path, text);
        AssetDatabase db(types, folder.path());
        int loads = 0;
        db.RegisterLoader(".links", [&](const std::filesystem::path& file, AssetDatabase& d) { return LoadLinks(file, d, loads); });
        try {
            auto a = db.Load("a.links");
            EXPECT_TRUE(c.message.empty()) << c.name << ": loaded";
            // A second Load must return the same object and leave the count as it was.
            EXPECT_EQ(db.Load("a.links").get(), a.get()) << c.name;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
        // Checked before the refused file is asked for again below, so that attempt can't change
        // the count.
        EXPECT_EQ(loads, c.loads) << c.name << ": every file is loaded once";
        if (!c.message.empty()) {
            // The first failure must clear any record that a.links is being loaded, and must leave
            // no partly made asset to be handed out.
            EXPECT_THROW(db.Load("a.links"), ContentError) << c.name << ": refused again, not half-entered";
        }
    }
}

TEST_F(EngineCoreAssets, PathsOutsideTheContentFolderAreRefused) {
    content.Write("outside.asset", R"({"type": "Test.Settings", "fields": {"Title": "not content"}})");
    EngineTest::ContentFolder inner;
    // Goes up out of the inner folder and down into the other by its name. With both under one
    // parent this reaches a file that exists, so a refusal isn't just a missing file.
    const std::string up = "../" + content.path().filename().string() + "/outside.asset";
    // The raw string is closed and reopened around the path, to splice it into the JSON.
    inner.Write("assets/Link.asset", R"({"type": "Test.Settings", "fields": {"Next": ")" + up + R"("}})");
    // Gives the last check a real folder to step into and back out of.
    std::filesystem::create_directories(inner.path() / "nested");
    struct Case {
        std::string path;
        std::string message;
    };
    // The second message shows the path after tidying: assets/.. cancels out and leaves
    // ../x.asset. Link.asset itself lies inside the folder, so there it is the reference that is
    // refused, and the error names the file and field holding it.
    const Case cases[] = {
        {up, up + ": the path climbs out of the content folder"},
        {"assets/../../x.asset", "../x.asset: the path climbs out of the content folder"},
        {(content.path() / "outside.asset").string(),
         (content.path() / "outside.asset").string() + ": the path is absolute; content paths are relative to the content folder"},
        {"assets/Link.asset", "assets/Link.asset, field 'Next': asset '" + up + "' climbs out of the content folder"},
    };
    for (const Case& c : cases) {
        AssetDatabase db(types, inner.path());
        // Exists must deny every path here except Link.asset, which is really there and fails only
        // when its field is read.
        EXPECT_FALSE(db.Exists(c.path) && c.path != "assets/Link.asset") << c.path;
        try {
            db.Load(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    AssetDatabase db(types, inner.path());
    // The path is judged by where it ends up, not by whether it contains dots.
    EXPECT_TRUE(db.Exists("nested/../assets/Link.asset")) << "a path that climbs back in stays inside";
}

}  // namespace
