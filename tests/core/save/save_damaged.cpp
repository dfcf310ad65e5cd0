// Damaged saved documents: what is logged, what loads, and that the damaged
// text is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/save/save_manager.h"
#include "core/save/storable_collection.h"
#include "core/save/type_tag.h"
#include "engine/log/log.h"
#include "engine/storage/settings_store.h"
#include "tests/core/core_test.h"
#include "tests/core/save/savables.h"

namespace {

using namespace Quillfen;

// Full tags in the form the save store itself writes, module and version included. With a tag that
// is found, a row that damages the value fails on the value and not on the type.
const std::string kVector = "Engine.Vector3, Engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kInts = "Quillfen.StorableCollection[[int]], Quillfen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The value goes in as text and dump() escapes it, so a record holds JSON inside a JSON string.
// This lets a broken value such as "[1,2" sit inside a document that is itself well formed.
std::string Record(const std::string& key, const std::string& type, const std::string& value) {
    Engine::Json r = {{"Key", key}, {"Type", type}, {"Value", value}};
    return r.dump();
}
// Joins the records without looking at them, so a row can pass something that is no record, such
// as 7. The document ends in '[' just before the first record, and there alone the comma is left
// out.
std::string Document(std::initializer_list<std::string> records) {
    std::string doc = R"({"Data":[)";
    for (const std::string& r : records) doc += (doc.back() == '[' ? "" : ",") + r;
    return doc + "]}";
}

// Each row stores one text under "Auto", loads it, and checks the error, the keys that survive,
// and the copy kept of the damaged text, which must also outlast a later save.
TEST(CoreSaveDamaged, BrokenPartsAreLoggedSkippedAndKept) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;            ///< Part of the logged error; empty when nothing is logged.
        std::vector<std::string> keys;  ///< What loads.
    };
    const std::string good = Record("good", "float", "2.5");
    // Damage counts at two levels. 1e400 directly in a record makes the whole document unreadable,
    // so even 'good' is lost; inside a Value string it costs that record alone, because the value
    // is parsed separately. The 100000 brackets show the same for the depth limit. The truncated
    // text has 19 characters, so column 20 is its end. 1e39 is a valid double but too large for a
    // float, while -2e8 fits a float and fails the 1e+07 bound. A record that is not an object has
    // no key and is named by its index, '#0'.
    const Case cases[] = {
        {"empty text", "", "", {}},
        {"not JSON", R"({"Data":[{"Key":"a")", "Save 'Auto': not valid JSON (line 1, column 20)", {}},
        {"number past a double", "1e400", "Save 'Auto': number 1e400 is out of range", {}},
        {"number past a double in a record", Document({good, Record("f", "float", "1"), R"({"Key":"n","Type":"float","Value":"1","x":1e400})"}),
         "Save 'Auto': number 1e400 is out of range", {}},
        {"document nested too deep", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64 levels", {}},
        {"not a document", "[1,2,3]", "Save 'Auto' is not a save document", {}},
        {"Data not a list", R"({"Data":{}})", "Save 'Auto' is not a save document: 'Data' is not a list", {}},
        {"unknown field", R"({"Data":[],"More":1})", "Save 'Auto' is not a save document: unknown field 'More'", {}},
        {"unknown tag", Document({good, Record("b", "Quillfen.Nothing, Quillfen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "{}")}),
         "Save 'Auto', record 'b' names the unknown type 'Quillfen.Nothing", {"good"}},
        {"wrong shape", Document({Record("spot", kVector, R"({"x":1,"y":"two","z":3})"), good}),
         "Save 'Auto', record 'spot' does not fit its type", {"good"}},
        {"unknown field in a record", Document({good, Record("ids", kInts, R"({"Collection":[1],"Extra":2})")}),
         "record 'ids' does not fit its type", {"good"}},
        {"wrong element", Document({good, Record("ids", kInts, R"({"Collection":[1,"x"]})")}),
         "save 'Auto', record 'ids', field 'Collection[1]'", {"good"}},
        {"value not JSON", Document({good, Record("ids", kInts, "[1,2")}), "record 'ids' of type", {"good"}},
        {"value nested too deep", Document({good, Record("ids", kInts, std::string(100000, '[') + std::string(100000, ']'))}),
         "record 'ids' of type 'Quillfen.StorableCollection[[int]], Quillfen, Version=0.0.0.0, Culture=neutral, "
         "PublicKeyToken=null': nested deeper than 64 levels",
         {"good"}},
        {"value with a number past a double", Document({good, Record("ids", kInts, R"({"Collection":[1e400]})")}),
         "record 'ids' of type", {"good"}},
        {"vector past a float", Document({Record("spot", kVector, R"({"x":1e39,"y":0,"z":0})"), good}),
         "save 'Auto', record 'spot': expected a vector {\"x\", \"y\", \"z\"} of finite numbers within 1e+07", {"good"}},
        {"vector far outside the world", Document({Record("spot", kVector, R"({"x":0,"y":-2e8,"z":0})"), good}),
         "record 'spot'", {"good"}},
        {"record without a value", Document({good, R"({"Key":"half","Type":"float"})"}),
         "record 'half' is not a {\"Key\", \"Type\", \"Value\"} record", {"good"}},
        {"record not an object", Document({"7", good}), "record '#0' is not a", {"good"}},
        {"float text", Document({Record("f", "float", "1,5"), good}), "record 'f' has the float text '1,5'", {"good"}},
        {"bool text", Document({good, Record("b", "bool", "yes")}), "record 'b' has the bool text 'yes'", {"good"}},
    };
    for (const Case& c : cases) {
        CoreTest::CoreWorld w;
        CoreTest::TempStore temp;
        Engine::SettingsStore& settings = Engine::SettingsStore::Shared();
        auto store = CoreTest::MakeSaveManager();
        CoreTest::ScriptedSavable savable;
        store->Register(savable);
        EXPECT_TRUE(settings.SetString("Auto", c.text));
        Engine::CapturingLogSink log;
        store->Load("Auto");
        // Registered savables get their Load() call once however bad the document is, so they have
        // to cope with keys that are missing.
        EXPECT_EQ(savable.loads, 1) << c.what;
        std::vector<std::string> keys;
        // The keys come out in this probing order, not in document order. A row whose expected key
        // is not in this list would fail, and a key that loads by mistake is noticed only if it is
        // listed.
        for (const char* key : {"good", "a", "b", "spot", "ids", "half", "f"})
            if (store->HasKey(key)) keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.what;
        // An empty text is treated as having no save rather than as damage: no message and no kept
        // copy.
        if (c.message.empty()) {
            EXPECT_TRUE(log.Entries().empty()) << c.what;
            EXPECT_FALSE(settings.HasKey("Auto.damaged").value()) << c.what;
            continue;
        }
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.message)) << c.what << ": " << log.Entries().front().message;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Save 'Auto' is damaged; its text is kept under 'Auto.damaged'"))
            << c.what;
        // A later save replaces the document; the damaged text is still there.
        store->SaveCurrentState("Auto");
        // The scripted savable has no save function here and the store has no variables to write,
        // so the new document has no records. Records that loaded, such as 'good', are not carried
        // over into it.
        EXPECT_EQ(settings.GetString("Auto").value(), R"({"Data":[]})") << c.what;
        EXPECT_EQ(settings.GetString("Auto.damaged").value(), c.text) << c.what;
    }
}

// The first damaged text takes the key 'Auto.damaged'; a different one takes the next number,
// starting at 2, so an earlier copy is not overwritten. A text that is already kept gets no second
// copy, however often it is loaded.
TEST(CoreSaveDamaged, EachDifferentDamagedTextGetsAKeyOfItsOwn) {
    CoreTest::CoreWorld w;
    CoreTest::TempStore temp;
    Engine::SettingsStore& settings = Engine::SettingsStore::Shared();
    auto store = CoreTest::MakeSaveManager();
    Engine::CapturingLogSink log;
    EXPECT_TRUE(settings.SetString("Auto", "first broken"));
    store->Load("Auto");
    store->Load("Auto");  // the same text again: kept once
    EXPECT_TRUE(settings.SetString("Auto", "second broken"));
    store->Load("Auto");
    EXPECT_EQ(settings.GetString("Auto.damaged").value(), "first broken");
    EXPECT_EQ(settings.GetString("Auto.damaged.2").value(), "second broken");
    EXPECT_FALSE(settings.HasKey("Auto.damaged.3").value());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "kept under 'Auto.damaged.2'"));
}

// A tag without a module is matched by its type name alone, for the program's types and the
// engine's. A tag that does name a module has to name the right one: 'wrong' has a known type name
// and a well-formed value, and still fails because of 'Elsewhere'.
TEST(CoreSaveDamaged, TagsWithoutModuleAreFoundAmongTheProgramsTypesFirst) {
    CoreTest::CoreWorld w;
    CoreTest::TempStore temp;
    auto store = CoreTest::MakeSaveManager();
    EXPECT_TRUE(Engine::SettingsStore::Shared().SetString(
        "Auto", Document({Record("ids", "Quillfen.StorableCollection[[int]]", R"({"Collection":[5]})"),
                          Record("spot", "Engine.Vector3", R"({"x":1,"y":2,"z":3})"),
                          Record("wrong", "Quillfen.StorableCollection[[int]], Elsewhere", R"({"Collection":[]})")})));
    Engine::CapturingLogSink log;
    store->Load("Auto");
    EXPECT_EQ(store->Get<StorableCollection<int>>("ids").Collection, std::vector<int>{5});
    EXPECT_EQ(store->Get<Engine::Vector3>("spot"), Engine::Vector3(1, 2, 3));
    EXPECT_FALSE(store->HasKey("wrong")) << "a tag naming another module is not ours";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "record 'wrong' names the unknown type"));
}

}  // namespace

namespace {

// Nothing is loaded first, so the damage is not known when the write begins. Both ways of
// replacing the document, saving and clearing, have to look at the stored text themselves and keep
// it before they write over it.
TEST(CoreSaveDamaged, ADamagedTextNeverLoadedIsKeptBeforeItIsOverwritten) {
    for (const bool clear : {false, true}) {
        CoreTest::CoreWorld w;
        CoreTest::TempStore temp;
        Engine::SettingsStore& settings = Engine::SettingsStore::Shared();
        auto store = CoreTest::MakeSaveManager();
        EXPECT_TRUE(settings.SetString("Auto", "{broken"));
        Engine::CapturingLogSink log;
        if (clear) store->ClearSave("Auto");
        else store->SaveCurrentState("Auto");
        EXPECT_EQ(settings.GetString("Auto.damaged").value(), "{broken") << clear;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "kept under 'Auto.damaged'")) << clear;
        EXPECT_EQ(settings.GetString("Auto").value(), clear ? "" : R"({"Data":[]})");
        log.Clear();
        store->SaveCurrentState("Auto");  // our own text now: nothing more to keep
        EXPECT_TRUE(log.Entries().empty()) << clear;
    }
}

}  // namespace

namespace {

// JSON has no notation for infinity or NaN, and nlohmann's dump() writes null for them, so such a
// value would come back as a record that does not fit its type. The store therefore drops the key
// at the save, with an error, and writes the rest.
TEST(CoreSaveDamaged, AValueThatIsNotFiniteIsLeftOutOfTheDocument) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(SaveManager&)> save;
    };
    // One bad number is enough to drop the whole value. The rows cover a single component of a
    // vector, the w of a rotation (the constructor takes w first) and a field of a type that is
    // stored as a record.
    const Case cases[] = {
        {"vector", [&](SaveManager& s) { s.SaveObject(Engine::Vector3(1, -inf, 0), "bad"); }},
        {"rotation", [&](SaveManager& s) { s.SaveObject(Engine::Quaternion(nan, 0, 0, 0), "bad"); }},
        {"record", [&](SaveManager& s) {
             auto variable = CoreTest::MakeAsset<Data::FloatVariable>("Health");
             variable->Value = inf;
             s.SaveObject(*variable, "bad");
         }},
    };
    for (const Case& c : cases) {
        CoreTest::CoreWorld w;
        CoreTest::TempStore temp;
        auto store = CoreTest::MakeSaveManager();
        CoreTest::ScriptedSavable savable;
        // The bad value stands between two good ones, so the test shows that records before it are
        // kept and that saving goes on after it.
        savable.save = [&] {
            store->SaveObject(1.5f, "before");
            c.save(*store);
            store->SaveObject(2.5f, "after");
        };
        store->Register(savable);
        Engine::CapturingLogSink log;
        store->SaveCurrentState("Auto");
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Save key 'bad' holds a value that is not finite; it is left out"))
            << c.what;
        // The text itself is searched as well, since a missing key after Load could also mean that
        // a bad record was written and then skipped on reading.
        const std::string text = Engine::SettingsStore::Shared().GetString("Auto", "").value();
        EXPECT_EQ(text.find("bad"), std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(text.find("null"), std::string::npos) << c.what << ": " << text;
        // Drops the error from the save, so that whatever is logged from here on comes from
        // reading the document back. It has to load without any complaint.
        log.Clear();
        store->Load("Auto");
        EXPECT_TRUE(log.Entries().empty()) << c.what;
        EXPECT_EQ(store->Get<float>("before"), 1.5f) << c.what;
        EXPECT_EQ(store->Get<float>("after"), 2.5f) << c.what;
        EXPECT_FALSE(store->HasKey("bad")) << c.what;
    }
}

}  // namespace

namespace {

TEST(CoreSaveDamaged, ADamagedSettingsFileIsReportedOnceAndSavingGoesOn) {
    CoreTest::CoreWorld w;
    CoreTest::TempStore temp;
    std::ofstream(temp.dir.path() / "settings.db") << "not a database at all, but long enough for the header to be read";
    auto store = CoreTest::MakeSaveManager();
    Engine::CapturingLogSink log;
    store->Load("Auto");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Settings store: " + (temp.dir.path() / "settings.db").string() +
                                                          ": PRAGMA journal_mode = DELETE: file is not a database; the "
                                                          "damaged file is kept as "))
        << log.Entries().front().message;
    store->SaveObject(1.0f, "x");
    store->SaveCurrentState("Auto");
    int reports = 0;
    // The comparison yields 0 or 1, so this counts the entries that mention the settings store.
    for (const Engine::LogEntry& entry : log.Entries()) reports += entry.message.find("Settings store") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // No second entry of any kind: after the report, both the load and the save that follows work
    // on a fresh store, while the damaged file stays beside it under its new name.
    EXPECT_EQ(log.Entries().size(), 1u) << log.Entries().back().message;
    EXPECT_TRUE(store->HasSave("Auto"));
    EXPECT_TRUE(std::filesystem::exists(temp.dir.path() / "settings.db.damaged"));
}

// A plain file where a directory is needed makes opening fail whatever rights the test runs with.
// The failure must leave the store usable: it is logged, no saved event is raised, and a later
// save tries to open the file again.
TEST(CoreSaveDamaged, AStoreThatCannotBeOpenedIsLoggedAndTriedAgainLater) {
    CoreTest::CoreWorld w;
    CoreTest::TempStore temp;
    const std::filesystem::path blocked = temp.dir.path() / "blocked";
    std::ofstream(blocked) << "a plain file where the data directory should be";
    Engine::SettingsStore::UseDataDirectory(blocked);
    auto store = CoreTest::MakeSaveManager();
    auto saved = CoreTest::MakeAsset<Events::GameEvent>("Saved");
    CoreTest::CountingListener heard;
    saved->Listeners.push_back(&heard);
    // The event is handed over as a plain pointer, so `saved` has to stay alive for as long as a
    // save can raise it.
    store->SavedEvent = saved.get();
    Engine::CapturingLogSink log;
    store->SaveObject(1.0f, "x");
    store->SaveCurrentState("Auto");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Save 'Auto' could not be written, whatever the store held under it is unchanged: " +
                                 blocked.string()))
        << (log.Entries().empty() ? "" : log.Entries().back().message);
    EXPECT_EQ(heard.count, 0) << "a failed write is not announced as saved";
    // False stands both for having no save and for a store that cannot be read; the log tells the
    // two apart.
    EXPECT_FALSE(store->HasSave("Auto"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Save 'Auto' cannot be read: " + blocked.string()));

    // Once the directory can be made, the next use opens the store.
    std::filesystem::remove(blocked);
    store->SaveCurrentState("Auto");
    EXPECT_EQ(heard.count, 1);
    EXPECT_TRUE(store->HasSave("Auto"));
    // The data directory is a setting of the shared store, which outlives this test's save
    // manager, so the change is undone here.
    Engine::SettingsStore::UseDataDirectory(temp.dir.path());
}

}  // namespace

namespace {

// Finding the damage and telling about it are separate steps. HasSave opens the store and finds
// the damage, but the count stays 0; the first Load raises the event once, and the second Load
// adds nothing. A sound file and a missing one raise nothing at either load.
TEST(CoreSaveDamaged, TheFreshStartIsToldOnceAtALoad) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> makeFile;  ///< Writes settings.db, or nothing.
        int told;  ///< Raises of StoreDamagedEvent over the whole run.
    };
    // The sound file is written by a temporary SettingsStore, which is destroyed at the end of its
    // statement and so is closed before the shared store opens the same file.
    const Case cases[] = {
        {"a damaged file",
         [](const std::filesystem::path& f) { std::ofstream(f) << "not a database at all, but long enough for the header to be read"; },
         1},
        {"a sound file", [](const std::filesystem::path& f) { Engine::SettingsStore(f).SetString("Volume", "0.5"); }, 0},
        {"no file", [](const std::filesystem::path&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoreTest::CoreWorld w;
        CoreTest::TempStore temp;
        // Has to run before the HasSave below, since that call is what opens the file.
        c.makeFile(temp.dir.path() / "settings.db");
        auto store = CoreTest::MakeSaveManager();
        auto damaged = CoreTest::MakeAsset<Events::GameEvent>("StoreDamaged");
        store->StoreDamagedEvent = damaged;
        CoreTest::CountingListener listener;
        damaged->Listeners.push_back(&listener);
        Engine::CapturingLogSink log;
        // Touched before anybody listens for the note: the news waits for the scene's load.
        EXPECT_FALSE(store->HasSave("Auto"));
        EXPECT_EQ(listener.count, 0);
        store->Load("Auto");
        EXPECT_EQ(listener.count, c.told);
        store->SaveCurrentState("Auto");
        EXPECT_TRUE(store->HasSave("Auto")) << "saving goes on";
        store->Load("Auto");
        EXPECT_EQ(listener.count, c.told) << "told once";
    }
}

}  // namespace
