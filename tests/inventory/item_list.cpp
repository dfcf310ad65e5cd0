/*
 * Loads a bag, its item list and its save manager from authored files and follows the references
 * between them. The first test goes from JSON fields to items in slots, then on to the record that
 * saving writes. The second loads only the list and looks for the warning about an item whose ID
 * differs from its place in the list. Both write the same item files and differ in the campfire's
 * number.
 */
#include "inventory/item_list.h"

#include <gtest/gtest.h>

#include "engine/asset/asset_database.h"
#include "engine/log/log.h"
#include "engine/render/register_types.h"
#include "engine/render/texture2d.h"
#include "inventory/campfire.h"
#include "inventory/inventory.h"
#include "tests/inventory/content_folder.h"
#include "tests/inventory/save_store_fixture.h"

namespace {

using namespace Quillfen::Player;

/// A one-pixel RGBA picture.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
    "\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xdf\xc0\xf0"
    "\x1f\x00\x06\x80\x02\x7f\x10\x4c\x1b\xe1\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

// Campfire stands at position 1 of AllItems, counted from 0, so a campfireID of 1 agrees with the
// list and any other value makes a mismatch. Bread is number 0 at position 0 in either case.
void WriteKinds(const QuillfenTest::ContentFolder& content, int campfireID) {
    content.Write("pictures/Bread.png", kPng);
    content.Write("assets/items/Bread.asset", R"({"type": "Quillfen.Player.Item", "fields": {
        "ID": 0, "Name": "Bread", "MaxStack": 3, "Weight": 0.5, "IsSplitable": true, "IsOneTimeUse": true,
        "HaveCondition": false, "AddHealthAmount": 10, "AddStaminaAmount": 5, "AddMoralAmount": -1,
        "UIImage": "pictures/Bread.png", "WorldModel": "templates/Bread.template"}})");
    content.Write("assets/items/Campfire.asset", R"({"type": "Quillfen.Player.Campfire", "fields": {
        "ID": )" + std::to_string(campfireID) + R"(, "Name": "Campfire", "MaxStack": 1, "Weight": 4, "HaveCondition": true}})");
    content.Write("assets/items/AllItems.asset", R"({"type": "Quillfen.Player.ItemList", "fields": {
        "AllItems": ["assets/items/Bread.asset", "assets/items/Campfire.asset"]}})");
}

TEST(ItemList, AnAuthoredBagFindsItsKindsByNumber) {
    QuillfenTest::ContentFolder content;
    WriteKinds(content, 1);
    content.Write("assets/save/SaveManager.asset", R"({"type": "Quillfen.SaveManager"})");
    content.Write("assets/inventory/Inventory.asset", R"({"type": "Quillfen.Player.Inventory", "fields": {
        "MaxItemWeight": 20, "MaxItemSlotsAvailable": 4, "AllItems": "assets/items/AllItems.asset",
        "SaveManager": "assets/save/SaveManager.asset"}})");
    // Created before the database so that messages logged during loading are captured as well.
    Engine::CapturingLogSink log;
    Engine::AssetDatabase assets(QuillfenTest::InventoryTypes(), content.path());
    // Bread's UIImage refers to a PNG file, so the render loaders are added before the bag, and
    // through it the picture, is loaded.
    Engine::RegisterRenderLoaders(assets);
    auto bag = assets.Load<Inventory>("assets/inventory/Inventory.asset");

    // Any warning or error fails the test, so this also shows that numbers matching their
    // positions raise no complaint.
    for (const Engine::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.level, Engine::LogLevel::Info) << entry.message;
    EXPECT_EQ(bag->MaxItemWeight, 20);
    EXPECT_EQ(bag->MaxItemSlotsAvailable, 4);
    EXPECT_EQ(bag->SelectedItemIndex, -1);
    // AddItem takes the kind's number. The two kinds land in slots 0 and 1, which are dereferenced
    // below, hence the asserts.
    ASSERT_TRUE(bag->AddItem(0));
    ASSERT_TRUE(bag->AddItem(1));
    const Item& bread = *bag->Item[0];
    EXPECT_EQ(bread.Name, "Bread");
    EXPECT_EQ(bread.MaxStack, 3);
    EXPECT_TRUE(bread.IsSplitable && bread.IsOneTimeUse && !bread.HaveCondition);
    EXPECT_EQ(bread.AddHealthAmount, 10);
    EXPECT_EQ(bread.AddStaminaAmount, 5);
    EXPECT_EQ(bread.AddMoralAmount, -1);
    EXPECT_EQ(bread.WorldModel, "templates/Bread.template");
    ASSERT_TRUE(bread.UIImage);
    EXPECT_EQ(bread.UIImage->width(), 1);
    // The list is declared with items, but an entry must keep the type named in its own file; a
    // plain Item would give null here.
    EXPECT_NE(dynamic_cast<const Campfire*>(bag->Item[1].Get()), nullptr);
    // One bread at 0.5 and one campfire at 4.
    EXPECT_FLOAT_EQ(bag->CurrentWeight, 4.5f);

    // Registered with the store when loaded: saving writes the bag's two records.
    QuillfenTest::SaveStore saves;
    // Loading the path again has to give the same manager that the bag's SaveManager field refers
    // to; a separate instance would know nothing of this bag and the record below would be absent.
    auto store = assets.Load<Quillfen::SaveManager>("assets/save/SaveManager.asset");
    store->PlayerHealth.Constant = 1;
    store->KidHealth.Constant = 1;
    store->UseStore(saves.store);
    store->SaveCurrentState("Test");
    // The collection is stored as JSON text inside a JSON string, so its quotes appear escaped.
    // [0,1] is the item numbers in slot order; the unit counts would read [1,1]. A missing save
    // turns into empty text, which fails the search.
    EXPECT_NE(saves.store.GetString("Test").value().value_or("").find(R"("Value":"{\"Collection\":[0,1]}")"), std::string::npos);
}

TEST(ItemList, WarnsAboutAKindWhoseNumberIsNotItsPosition) {
    QuillfenTest::ContentFolder content;
    WriteKinds(content, 5);
    Engine::CapturingLogSink log;
    Engine::AssetDatabase assets(QuillfenTest::InventoryTypes(), content.path());
    Engine::RegisterRenderLoaders(assets);
    // Loading the list is enough to trigger the check, so the returned asset is not kept.
    assets.Load<ItemList>("assets/items/AllItems.asset");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "assets/items/AllItems.asset: field 'AllItems' entry 1 is 'assets/items/Campfire.asset' "
                             "with ID 5"));
}

}  // namespace
