// The stored document, byte for byte.
#include <gtest/gtest.h>

#include "core/save/save_manager.h"
#include "core/save/storable_collection.h"
#include "engine/storage/settings_store.h"
#include "tests/core/core_test.h"
#include "tests/core/save/savables.h"

namespace {

using namespace Quillfen;

// The text is compared literally, so a change in record order, field order, number format,
// escaping or type tag fails here even if Load could still read the result. The second half reads
// the same document back and compares values.
TEST(CoreSaveDocument, GoldenDocumentInOrderAndBackToEqualValues) {
    CoreTest::CoreWorld w;
    CoreTest::TempStore temp;
    auto store = CoreTest::MakeSaveManager();
    auto health = CoreTest::MakeAsset<Data::FloatVariable>("PlayerHealth");
    health->InitialValue = 1;
    health->Value = 0.75f;
    // The store writes these variables itself, ahead of the savables: PlayerHealth is the first
    // record although no savable saves it. After it come the savables in the order they were
    // registered.
    store->FloatVariables = {health};

    const float moral = 0.5f;
    const bool triggered = true;
    const Engine::Vector3 position(1.5f, 0, -2.25f);
    // The document lists x, y, z, w instead, so -0.5 is stored as "x". It is the one negative
    // part, which makes a mix-up of the two orders visible.
    const Engine::Quaternion rotation(0.5f, -0.5f, 0.5f, 0.5f);  // w, x, y, z
    const StorableCollection<int> ids{{3, 1, 4}};
    const StorableCollection<StringPair<bool>> bools{{{"$met_miller", true}, {"$has_key", false}}};
    CoreTest::ScriptedSavable first, second;
    first.save = [&] {
        store->SaveObject(moral, "$player_morale");
        store->SaveObject(triggered, "BarnHasTriggered");
    };
    second.save = [&] {
        store->SaveObject(position, "Mother_position");
        store->SaveObject(rotation, "Mother_rotation");
        store->SaveObject(ids, "PlayerInventoryID");
        store->SaveObject(bools, "YarnBools");
    };
    store->Register(first);
    store->Register(second);
    store->SaveCurrentState("Auto");

    // A float and a bool are stored as bare text ("0.5", "True"), the other types as JSON text
    // escaped inside the string. Whole floats keep a decimal, as in 1.0, while ints such as 3 have
    // none.
    const std::string golden =
        R"({"Data":[)"
        R"({"Key":"PlayerHealth","Type":"Quillfen.Data.FloatVariable, Quillfen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null","Value":"{\"InitialValue\":1.0,\"Value\":0.75}"},)"
        R"({"Key":"$player_morale","Type":"float","Value":"0.5"},)"
        R"({"Key":"BarnHasTriggered","Type":"bool","Value":"True"},)"
        R"({"Key":"Mother_position","Type":"Engine.Vector3, Engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null","Value":"{\"x\":1.5,\"y\":0.0,\"z\":-2.25}"},)"
        R"({"Key":"Mother_rotation","Type":"Engine.Quaternion, Engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null","Value":"{\"x\":-0.5,\"y\":0.5,\"z\":0.5,\"w\":0.5}"},)"
        R"({"Key":"PlayerInventoryID","Type":"Quillfen.StorableCollection[[int]], Quillfen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null","Value":"{\"Collection\":[3,1,4]}"},)"
        R"({"Key":"YarnBools","Type":"Quillfen.StorableCollection[[Quillfen.StringPair[[bool]], Quillfen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]], Quillfen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null","Value":"{\"Collection\":[{\"Key\":\"$met_miller\",\"Value\":true},{\"Key\":\"$has_key\",\"Value\":false}]}"})"
        R"(]})";
    EXPECT_EQ(Engine::SettingsStore::Shared().GetString("Auto").value(), golden);

    store->Load("Auto");
    // One variable, two records from the first savable and four from the second.
    EXPECT_EQ(store->StoredData.Data.size(), 7u);
    EXPECT_EQ(store->Get<float>("$player_morale"), moral);
    EXPECT_EQ(store->Get<bool>("BarnHasTriggered"), triggered);
    EXPECT_EQ(store->Get<Engine::Vector3>("Mother_position"), position);
    EXPECT_EQ(store->Get<Engine::Quaternion>("Mother_rotation"), rotation);
    EXPECT_EQ(store->Get<StorableCollection<int>>("PlayerInventoryID"), ids);
    EXPECT_EQ((store->Get<StorableCollection<StringPair<bool>>>("YarnBools")), bools);
    // Reading a variable this way gives a new object with the stored values; the live asset is a
    // different one, as the pointer check shows.
    auto detached = store->Get<std::shared_ptr<const Data::FloatVariable>>("PlayerHealth");
    ASSERT_TRUE(detached);
    EXPECT_NE(detached.get(), health.get());
    EXPECT_EQ(detached->InitialValue, 1.0f);
    EXPECT_EQ(detached->Value, 0.75f);
}

}  // namespace
