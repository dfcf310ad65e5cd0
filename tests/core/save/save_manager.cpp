/*
 * Runs a SaveManager through saves and loads and checks both the text it leaves in the settings
 * store and the values it gives back. SaveCurrentState asks the registered savables, whose
 * callbacks pass values to SaveObject; the records gather in StoredData and go into the slot of
 * the given name. Load reads a slot and then asks the savables to load, and Get and HasKey answer
 * from what was loaded. All tests but the one on an authored store build a SaveWorld, and savables
 * are mostly ScriptedSavable objects whose callbacks call back into the manager while it is
 * walking its list.
 */
#include "core/save/save_manager.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <cmath>
#include <limits>
#include <locale>

#include "core/save/storable_collection.h"
#include "engine/log/log.h"
#include "engine/storage/settings_store.h"
#include "tests/core/core_test.h"
#include "tests/core/save/savables.h"

namespace {

using namespace Quillfen;
using Engine::Quaternion;
using Engine::Vector3;

// Members are destroyed in reverse order, so this reference to the manager is dropped first, then
// the temporary store, and the CoreWorld base last. Keep that order when adding members that the
// manager uses.
struct SaveWorld : CoreTest::CoreWorld {
    CoreTest::TempStore temp;
    std::shared_ptr<SaveManager> store = CoreTest::MakeSaveManager();
    // The manager reads and writes this same shared store, so a test can plant a slot's text
    // before Load or look at it after a save.
    Engine::SettingsStore& settings() { return Engine::SettingsStore::Shared(); }
};

TEST(CoreSaveManager, RefusesToSaveWhileEitherHealthIsZeroOrLess) {
    struct Case {
        float player, kid;
        bool writes;
    };
    // Each health blocks the save on its own, and the limit is exclusive: exactly 0 refuses, while
    // 0.01 is already enough.
    const Case cases[] = {{0.0f, 1, false}, {1, 0.0f, false}, {-3, 1, false}, {1, -0.5f, false},
                          {0.01f, 1, true}, {1, 0.01f, true}};
    for (const Case& c : cases) {
        SaveWorld w;
        CoreTest::ScriptedSavable savable;
        savable.save = [&] { w.store->SaveObject(c.player, "health"); };
        w.store->Register(savable);
        // The planted text tells a refused save from one that ran: after a refusal the slot must
        // still read "previous", so an earlier save is not lost.
        EXPECT_TRUE(w.settings().SetString("Auto", "previous"));
        auto health = CoreTest::MakeAsset<Data::FloatVariable>("PlayerHealth");
        health->Value = c.player;
        // The player's health comes through a variable and the kid's through a constant, so the
        // check is seen to work with both sources.
        w.store->PlayerHealth.Variable = health;
        w.store->PlayerHealth.UseVariable = true;
        w.store->KidHealth.Constant = c.kid;
        w.store->SaveCurrentState("Auto");
        EXPECT_EQ(savable.saves, c.writes ? 1 : 0) << c.player << " " << c.kid;
        EXPECT_EQ(w.settings().GetString("Auto").value() != "previous", c.writes) << c.player << " " << c.kid;
    }
}

TEST(CoreSaveManager, ClearSaveLeavesAnEmptyTextAndLoadStillAsksEverySavable) {
    SaveWorld w;
    CoreTest::ScriptedSavable savable;
    bool seenKey = true;
    savable.save = [&] { w.store->SaveObject(true, "flag"); };
    // This runs inside Load. The false it leaves after the second Load shows that the emptied data
    // was in place before the savable was asked.
    savable.load = [&] { seenKey = w.store->HasKey("flag"); };
    w.store->Register(savable);
    w.store->SaveCurrentState("Auto");
    EXPECT_TRUE(w.store->HasSave("Auto"));
    w.store->Load("Auto");
    EXPECT_TRUE(seenKey);
    // Clearing empties the slot's text but keeps its key, so HasSave has to judge by the text and
    // not by whether the key exists.
    w.store->ClearSave("Auto");
    EXPECT_FALSE(w.store->HasSave("Auto"));
    EXPECT_EQ(w.settings().GetString("Auto").value(), "") << "the key stays";
    w.store->Load("Auto");
    EXPECT_EQ(savable.loads, 2);
    EXPECT_FALSE(seenKey);
    EXPECT_FALSE(w.store->HasSave("Never"));
    // Init on a slot that was never written asks the savables as Load does, which makes this the
    // third load.
    w.store->Init("Never");
    EXPECT_EQ(savable.loads, 3);
}

TEST(CoreSaveManager, AbsentKeysReadAsZeroValues) {
    SaveWorld w;
    w.store->Load("Auto");
    // Zero and false are also values that can be saved, so HasKey is what tells an absent key from
    // a stored zero.
    EXPECT_FALSE(w.store->HasKey("x"));
    EXPECT_EQ(w.store->Get<float>("x"), 0.0f);
    EXPECT_EQ(w.store->Get<bool>("x"), false);
    EXPECT_EQ(w.store->Get<Vector3>("x"), Vector3(0, 0, 0));
    const Quaternion q = w.store->Get<Quaternion>("x");
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 0.0f) << "all zero, not the identity";
    EXPECT_TRUE(w.store->Get<StorableCollection<int>>("x").Collection.empty());
}

TEST(CoreSaveManager, ValuesReadBackAsSavedThroughEveryPath) {
    SaveWorld w;
    // These are values that a careless text form would lose: the sign of zero, the smallest
    // subnormal, the largest finite float and infinity.
    const float floats[] = {0.5f, 0.1f, -0.0f, 1e-45f, 3.4028235e38f, 123456.789f, -7.25e-12f,
                            std::numeric_limits<float>::infinity()};
    const Vector3 position(0.1f, -2.5e-7f, 1234.5677f);
    const Quaternion rotation(0.70710677f, 0.1f, -0.2f, 0.6683f);
    // Quotes and a line break must be escaped in the stored text, a non-ASCII letter must keep its
    // two bytes, and an empty key with an empty text must still count as an element.
    StorableCollection<StringPair<std::string>> texts{{{"$name", "M\xc3\xa4rta \"quoted\"\n"}, {"", ""}}};
    StorableCollection<StringPair<float>> numbers{{{"$a", 0.3f}, {"$b", -1e30f}}};
    CoreTest::ScriptedSavable savable;
    savable.save = [&] {
        for (std::size_t i = 0; i < std::size(floats); ++i) w.store->SaveObject(floats[i], "f" + std::to_string(i));
        w.store->SaveObject(true, "yes");
        w.store->SaveObject(false, "no");
        w.store->SaveObject(position, "position");
        w.store->SaveObject(rotation, "rotation");
        w.store->SaveObject(texts, "texts");
        w.store->SaveObject(numbers, "numbers");
    };
    w.store->Register(savable);
    // Saved text never depends on the program's locale.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new std::numpunct_byname<char>("C")));
    w.store->SaveCurrentState("Auto");
    std::locale::global(previous);
    EXPECT_EQ(w.store->StoredData.Data[0].Type, "float");
    EXPECT_EQ(w.store->StoredData.Data[0].Value, "0.5");
    EXPECT_EQ(w.store->StoredData.Data[1].Value, "0.1");
    // The eight floats take records 0 to 7, so this index is the first record after them, the bool
    // saved as "yes". Records keep the order of the SaveObject calls.
    EXPECT_EQ(w.store->StoredData.Data[std::size(floats)].Value, "True");

    w.store->Load("Auto");
    // Bit patterns are compared because -0.0f == 0.0f holds, so a plain comparison would let a
    // lost sign pass.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(w.store->Get<float>("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    EXPECT_TRUE(w.store->Get<bool>("yes"));
    EXPECT_FALSE(w.store->Get<bool>("no"));
    // A stored false reads the same as an absent key, so its presence is checked separately.
    EXPECT_TRUE(w.store->HasKey("no"));
    EXPECT_EQ(w.store->Get<Vector3>("position"), position);
    EXPECT_EQ(w.store->Get<Quaternion>("rotation"), rotation);
    EXPECT_EQ(w.store->Get<decltype(texts)>("texts"), texts);
    EXPECT_EQ(w.store->Get<decltype(numbers)>("numbers"), numbers);
}

TEST(CoreSaveManager, BoolAndFloatTextsParseLeniently) {
    SaveWorld w;
    // The slot is filled by hand with texts that differ from what a save writes: spaces around the
    // value, other letter case and an exponent. Reading has to accept them all.
    EXPECT_TRUE(w.settings().SetString("Auto", R"({"Data":[
        {"Key":"a","Type":"bool","Value":"  TRUE "},
        {"Key":"b","Type":"bool","Value":"false"},
        {"Key":"c","Type":"float","Value":" 2.5 "},
        {"Key":"d","Type":"float","Value":"1e3"}]})"));
    w.store->Load("Auto");
    EXPECT_TRUE(w.store->Get<bool>("a"));
    EXPECT_TRUE(w.store->HasKey("b"));
    EXPECT_EQ(w.store->Get<float>("c"), 2.5f);
    EXPECT_EQ(w.store->Get<float>("d"), 1000.0f);
}

TEST(CoreSaveManager, TheLaterOfTwoRecordsWithOneKeyWins) {
    SaveWorld w;
    CoreTest::ScriptedSavable first, second;
    first.save = [&] { w.store->SaveObject(1.0f, "shared"); };
    second.save = [&] { w.store->SaveObject(2.0f, "shared"); };
    w.store->Register(first);
    w.store->Register(second);
    w.store->SaveCurrentState("Auto");
    // Saving does not merge equal keys. The duplicate is settled when the slot is read, where the
    // later record replaces the earlier, so the order of registration decides the result.
    ASSERT_EQ(w.store->StoredData.Data.size(), 2u) << "both records are written";
    w.store->Load("Auto");
    EXPECT_EQ(w.store->Get<float>("shared"), 2.0f);
}

TEST(CoreSaveManager, SavingDoesNotChangeWhatWasLoaded) {
    SaveWorld w;
    float value = 1;
    CoreTest::ScriptedSavable savable;
    savable.save = [&] { w.store->SaveObject(value, "v"); };
    w.store->Register(savable);
    w.store->SaveCurrentState("Auto");
    w.store->Load("Auto");
    // Get answers from the last Load, not from the records a save has just gathered. Loaded with 1
    // and then saved with 2 and 3, the manager still answers 1, and 3 appears only after the next
    // Load.
    value = 2;
    w.store->SaveCurrentState("Auto");
    value = 3;
    w.store->SaveCurrentState("Auto");
    EXPECT_EQ(w.store->Get<float>("v"), 1.0f);
    w.store->Load("Auto");
    EXPECT_EQ(w.store->Get<float>("v"), 3.0f);
}

TEST(CoreSaveManager, FloatVariablesComeFirstThenSavablesInRegistrationOrder) {
    SaveWorld w;
    auto moral = CoreTest::MakeAsset<Data::FloatVariable>("PlayerMoral");
    moral->InitialValue = 1;
    moral->Value = 0.25f;
    // The second entry is an empty reference. It must be skipped without a record, which the list
    // of keys below confirms.
    w.store->FloatVariables = {moral, Engine::Ref<Data::FloatVariable>()};
    CoreTest::ScriptedSavable a, b, c;
    a.save = [&] { w.store->SaveObject(1.0f, "a"); };
    b.save = [&] { w.store->SaveObject(2.0f, "b"); };
    c.save = [&] { w.store->SaveObject(3.0f, "c"); };
    w.store->Register(a);
    w.store->Register(b);
    w.store->Register(c);
    w.store->Register(a);  // no duplicate check: asked twice
    w.store->Unregister(b);
    w.store->Unregister(b);  // not there any more: nothing happens
    w.store->SaveCurrentState("Auto");
    std::vector<std::string> keys;
    // The variable's record is keyed by its asset name and precedes those of the savables. With b
    // gone and a registered twice, the keys read PlayerMoral, a, c, a.
    for (const SaveData& r : w.store->StoredData.Data) keys.push_back(r.Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"PlayerMoral", "a", "c", "a"}));
    EXPECT_EQ(w.store->StoredData.Data[0].Value, R"({"InitialValue":1.0,"Value":0.25})");
    w.store->Load("Auto");
    EXPECT_EQ(moral->Value, 0.25f);
    EXPECT_TRUE(w.store->HasKey("PlayerMoral")) << "loaded as a detached copy; the asset is not touched";
}

TEST(CoreSaveManager, KeepsRegisteredComponentsAliveUntilUnregistered) {
    SaveWorld w;
    Engine::GameObject& object = w.world.CreateGameObject("Lantern");
    auto& component = object.AddComponent<CoreTest::SavableComponent>();
    component.store = w.store.get();
    component.value = 4;
    // A weak pointer watches the component without keeping it alive, so it expires as soon as the
    // last owner lets go.
    std::weak_ptr<Engine::Object> alive = component.weak_from_this();
    w.store->Register(component);
    // After Destroy and one frame the world no longer keeps the component, so what still holds it
    // is its registration with the manager.
    w.world.Destroy(object);
    w.world.Step(0.02f);
    EXPECT_FALSE(alive.expired()) << "a savable of an unloaded scene is still asked to save";
    w.store->SaveCurrentState("Auto");
    ASSERT_EQ(w.store->StoredData.Data.size(), 1u);
    EXPECT_EQ(w.store->StoredData.Data[0].Value, "4");
    // This drops the registrations and with them the last owner, so `component` must not be used
    // from here on.
    w.store->OnBeforeUnload();
    EXPECT_TRUE(alive.expired());
}

TEST(CoreSaveManager, ReadingAValueAsAnotherTypeIsLoggedAndGivesZero) {
    SaveWorld w;
    CoreTest::ScriptedSavable savable;
    savable.save = [&] { w.store->SaveObject(Vector3(1, 2, 3), "spot"); };
    w.store->Register(savable);
    w.store->SaveCurrentState("Auto");
    w.store->Load("Auto");
    Engine::CapturingLogSink log;
    // The mismatch does not throw. It gives the same 0 as an absent key would, so the logged
    // error, naming the key and the wanted type, is what tells the two apart.
    EXPECT_EQ(w.store->Get<float>("spot"), 0.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Save key 'spot' holds a value of another type than float"));
}

}  // namespace

namespace {

TEST(CoreSaveManager, AuthoredStoreSavesThroughWiredResponses) {
    CoreTest::CoreWorld w;
    CoreTest::TempStore temp;
    const auto& root = w.content.path();
    std::filesystem::create_directories(root / "assets");
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before Load reads it. The file sets only InitialValue, yet 0.8 is later saved as
    // Value, so the variable starts from its initial value.
    std::ofstream(root / "assets/PlayerHealth.asset")
        << R"({"type": "Quillfen.Data.FloatVariable", "fields": {"InitialValue": 0.8}})";
    std::ofstream(root / "assets/SaveManager.asset") << R"({"type": "Quillfen.SaveManager", "fields": {
        "PlayerHealth": {"Variable": "assets/PlayerHealth.asset", "UseVariable": true},
        "KidHealth": {"Constant": 1},
        "FloatVariables": ["assets/PlayerHealth.asset"]}})";
    auto store = w.world.assets().Load<SaveManager>("assets/SaveManager.asset");
    auto health = w.world.assets().Load<Data::FloatVariable>("assets/PlayerHealth.asset");
    // The method is called by name with a string argument, the way a wired response reaches it,
    // and not directly as in the other tests.
    w.Call(*store, "SaveCurrentState", std::string("Auto")).Invoke();
    EXPECT_TRUE(store->HasSave("Auto"));
    // The change comes after "Auto" was saved, so that slot must still hold 0.8. The new value
    // stays above zero, or the save to "Slot2" would be refused.
    health->Value = 0.1f;
    w.Call(*store, "SaveCurrentState", std::string("Slot2")).Invoke();
    w.Call(*store, "Init", std::string("Auto")).Invoke();
    auto saved = store->Get<std::shared_ptr<const Data::FloatVariable>>("PlayerHealth");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Value, 0.8f);
    EXPECT_EQ(health->Value, 0.1f) << "loading leaves the asset alone";
    w.Call(*store, "ClearSave", std::string("Auto")).Invoke();
    EXPECT_FALSE(store->HasSave("Auto"));
    EXPECT_TRUE(store->HasSave("Slot2"));
}

TEST(CoreSaveManager, ASavableLeavingDuringTheWalkMakesNoOtherMissIt) {
    // The first savable unregisters itself (or its successor) while it is asked;
    // each of the others is still asked exactly once, and one registered meanwhile waits for the next walk.
    enum class Walk { Load, Save };
    struct Case {
        Walk walk;
        bool removesSelf;  ///< Else it removes the savable after it.
    };
    const Case cases[] = {{Walk::Load, true}, {Walk::Save, true}, {Walk::Load, false}, {Walk::Save, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.walk == Walk::Load ? "Load" : "Save") + (c.removesSelf ? ", self" : ", next"));
        SaveWorld w;
        CoreTest::ScriptedSavable first, second, third, late;
        // This runs in the middle of the manager's walk and changes the very list being walked. If
        // the walk went by plain position, removing `first` would shift `second` into its place
        // and skip it.
        std::function<void()> leave = [&] {
            w.store->Unregister(c.removesSelf ? first : second);
            w.store->Register(late);
        };
        (c.walk == Walk::Load ? first.load : first.save) = leave;
        for (CoreTest::ScriptedSavable* s : {&first, &second, &third}) w.store->Register(*s);
        if (c.walk == Walk::Load) w.store->Load("Auto");
        else w.store->SaveCurrentState("Auto");
        auto asked = [&](const CoreTest::ScriptedSavable& s) { return c.walk == Walk::Load ? s.loads : s.saves; };
        EXPECT_EQ(asked(first), 1);
        // When `first` removes its successor, `second` has not had its turn yet and must not be
        // asked any more. When `first` removes itself, `second` is still asked once.
        EXPECT_EQ(asked(second), c.removesSelf ? 1 : 0);
        EXPECT_EQ(asked(third), 1);
        EXPECT_EQ(asked(late), 0);
    }
}

TEST(CoreSaveManager, SavedIsRaisedOnlyWhenTheSaveIsStored) {
    struct Case {
        float health;
        int raised;
    };
    // With health 0 the save is refused, so the event must stay silent and the slot must stay
    // without a save. The world is built anew for each case, so nothing carries over from the
    // first.
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {
        SaveWorld w;
        auto saved = CoreTest::MakeAsset<Events::GameEvent>("Saved");
        CoreTest::CountingListener heard;
        // Both the listener and the event are handed over as raw pointers, so they have to outlive
        // the SaveCurrentState call below.
        saved->Listeners.push_back(&heard);
        w.store->SavedEvent = saved.get();
        w.store->PlayerHealth.Constant = c.health;
        w.store->SaveCurrentState("Auto");
        EXPECT_EQ(heard.count, c.raised) << c.health;
        EXPECT_EQ(w.store->HasSave("Auto"), c.raised == 1);
    }
}

}  // namespace
