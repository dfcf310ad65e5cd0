// The saved layout of the world's items: each item still lying there is
// recorded once, taken items never, and a scene started from the save shows
// exactly the saved items.
#include "player/item_layout/item_loader.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "core/save/save_manager.h"
#include "engine/storage/settings_store.h"
#include "tests/inventory/item_world.h"

namespace {

using Engine::Vector3;

// Indexed by item kind, so an ItemID read back from a save also gives the spot expected for it.
const Vector3 kSpots[] = {{2, 0.3f, 5}, {-3, 0.3f, 6}, {5, 0.3f, -4}, {-6, 0.3f, -2}, {8, 0.3f, 8}};

/// A world with the five authored items (kinds 0..4), the kinds' world models
/// and a loader on a shared store.
struct Scene {
    // Loads the save before the loader is switched on, so that the loader finds it at its start.
    // Without loadSave the manager shares the store but ignores what it holds.
    Scene(Engine::SettingsStore& store, bool loadSave) : manager(std::make_shared<Quillfen::SaveManager>()) {
        manager->PlayerHealth.Constant = 1;
        manager->KidHealth.Constant = 1;
        manager->UseStore(store);
        if (loadSave) manager->Load("Auto");
        auto list = std::make_shared<Quillfen::Player::ItemList>();
        // Gives each kind an item asset and a world model that refer to each other by path. The
        // copies are named "Saved Kind" and the scene's own items "Authored", which lets the tests
        // tell them apart.
        for (int k = 0; k < 5; ++k) {
            const std::string asset = "assets/items/Kind" + std::to_string(k) + ".asset";
            const std::string model = "items/Kind" + std::to_string(k) + ".template";
            Write(asset, R"({"type": "Quillfen.Player.Item", "fields": {"ID": )" + std::to_string(k) +
                             R"(, "WorldModel": ")" + model + R"("}})");
            Write(model, R"({"objects": [{"id": 1, "name": "Saved Kind)" + std::to_string(k) +
                             R"(", "components": [{"type": "Quillfen.Player.PickUpItemTutorial", "fields": {"Item": ")" +
                             asset + R"(", "ItemObject": {"object": 1}}}]}]})");
            w.bag.kinds[static_cast<std::size_t>(k)]->WorldModel = model;
            // Both files have to be written before this load reads the asset.
            list->AllItems.push_back(w.world.assets().Load<Quillfen::Player::Item>(asset));
        }
        for (int k = 0; k < 5; ++k) authored.push_back(&w.AddItem("Authored" + std::to_string(k), k, kSpots[k]));
        Engine::GameObject& holder = w.world.CreateGameObject("Item Loader");
        // Kept inactive while the fields are set, so that the loader first becomes active with its
        // manager and item list in place.
        holder.SetActive(false);
        loader = &holder.AddComponent<ItemLoader>();
        loader->SaveManager = manager;
        loader->AllItems = list;
        holder.SetActive(true);
        w.Frames(1);
    }
    // Writes below the world's content folder, creating missing directories. The temporary stream
    // closes at the end of its statement, so the file is complete when the function returns.
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((w.content.path() / path).parent_path());
        std::ofstream(w.content.path() / path) << text;
    }
    /// Saves and returns the pairs of "Items" as (ItemID, position).
    std::vector<std::pair<int, Vector3>> Save() {
        manager->SaveCurrentState("Auto");
        std::vector<std::pair<int, Vector3>> pairs;
        for (const auto& record : manager->StoredData.Data)
            if (record.Key == "Items") {
                const auto value = nlohmann::json::parse(record.Value);
                for (const auto& pair : value.at("Collection")) {
                    const auto& p = pair.at("Item").at("Position");
                    pairs.emplace_back(pair.at("Item").at("ItemID").get<int>(),
                                       Vector3(p.at("x").get<float>(), p.at("y").get<float>(), p.at("z").get<float>()));
                }
            }
        return pairs;
    }
    /// The active items that carry a tutorial pick-up, by name.
    std::vector<std::string> LyingThere() const {
        std::vector<Quillfen::Player::PickUpItemTutorial*> all;
        w.world.FindAll(all);
        std::vector<std::string> names;
        for (auto* p : all) names.push_back(p->entity()->Name());
        // Sorted so that the comparison doesn't depend on the order in which the world finds them.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Owns the game objects that authored and loader point to.
    QuillfenTest::ItemWorld w;
    std::shared_ptr<Quillfen::SaveManager> manager;
    std::vector<Engine::GameObject*> authored;
    ItemLoader* loader = nullptr;
};

// The folder comes first because the store's file lies in it. Members are destroyed in reverse, so
// the store goes before its folder.
struct Store {
    QuillfenTest::TempDir folder{"item-loader"};
    Engine::SettingsStore store{folder.path() / "settings.db"};
};

TEST(ItemLoader, ASaveRecordsTheItemsLeftAndTheSceneStartsWithExactlyThose) {
    Store s;
    {
        Scene first(s.store, false);
        first.w.inTutorial->InTutorial = true;
        for (int k : {1, 3}) first.authored[static_cast<std::size_t>(k)]
                                 ->FindComponent<Quillfen::Player::PickUpItemTutorial>()->AddAndRemove();
        const auto pairs = first.Save();  // in the frame of the takes, before the objects are gone
        ASSERT_EQ(pairs.size(), 3u);
        EXPECT_EQ(pairs[0].first + pairs[1].first + pairs[2].first, 0 + 2 + 4);
        for (const auto& [id, at] : pairs) EXPECT_EQ(at, kSpots[id]);
    }
    // A second scene in a fresh world; the store is what it shares with the first.
    Scene again(s.store, true);
    EXPECT_EQ(again.LyingThere(), (std::vector<std::string>{"Saved Kind0", "Saved Kind2", "Saved Kind4"}));
    // The authored items are switched off, not destroyed, so these pointers may still be used.
    for (Engine::GameObject* a : again.authored) EXPECT_FALSE(a->switchedOn()) << a->Name();
    EXPECT_EQ(again.w.world.Find("Saved Kind2")->placement().position(), kSpots[2]);
    // saving again records each item once: not the switched-off authored ones beside their copies
    const auto twice = again.Save();
    EXPECT_EQ(twice.size(), 3u);
    for (const auto& entry : again.w.log.Entries()) EXPECT_NE(entry.level, Engine::LogLevel::Error) << entry.message;
}

TEST(ItemLoader, WithoutASaveTheAuthoredItemsStayAndNothingIsCreated) {
    Store s;
    Scene scene(s.store, true);  // the store has no save yet
    // Five in total with the five authored ones still on leaves no room for a copy.
    EXPECT_EQ(scene.LyingThere().size(), 5u);
    for (Engine::GameObject* a : scene.authored) EXPECT_TRUE(a->switchedOn());
}

// An empty list is not the same as no save: without a save the authored items stay, while a save
// with zero items means that everything was taken and clears them.
TEST(ItemLoader, AnEmptySaveCreatesNothingAndStillRemovesTheAuthoredItems) {
    Store s;
    {
        Scene first(s.store, false);
        first.w.inTutorial->InTutorial = true;
        for (Engine::GameObject* a : first.authored) a->FindComponent<Quillfen::Player::PickUpItemTutorial>()->AddAndRemove();
        EXPECT_TRUE(first.Save().empty());
    }
    Scene again(s.store, true);
    EXPECT_TRUE(again.LyingThere().empty());
}

TEST(ItemLoader, AnUnknownItemIDIsSkippedWithAnErrorNamingIt) {
    Store s;
    {
        Scene first(s.store, false);
        // Nothing has been taken, so the save holds all five kinds, including the ID 3 that is
        // changed below.
        first.manager->SaveCurrentState("Auto");
    }
    // a save from a build that knew more kinds
    auto manager = std::make_shared<Quillfen::SaveManager>();
    manager->PlayerHealth.Constant = 1;
    manager->KidHealth.Constant = 1;
    manager->UseStore(s.store);
    std::string text = s.store.GetString("Auto").value().value();
    // The backslashes are part of the search text, because the inner JSON is stored as a string
    // and its quotes are escaped.
    const std::string from = R"(\"ItemID\":3)";
    // Stops the test here if the text is missing, since replace would throw on a position of npos.
    ASSERT_NE(text.find(from), std::string::npos) << text;
    text.replace(text.find(from), from.size(), R"(\"ItemID\":42)");
    EXPECT_TRUE(s.store.SetString("Auto", text));
    Scene again(s.store, true);
    // The four other items still appear, so one unknown ID doesn't end the loading.
    EXPECT_EQ(again.LyingThere().size(), 4u);
    EXPECT_TRUE(again.w.log.Contains(Engine::LogLevel::Error, "ItemID 42"));
}

// The second manager lets the loader be registered and then destroyed while the manager lives on.
// Saving afterwards must neither reach the gone loader nor write an "Items" record.
TEST(ItemLoader, ALoaderOfAnUnloadedSceneSavesNothing) {
    Store s;
    Scene scene(s.store, false);
    auto second = std::make_shared<Quillfen::SaveManager>();
    second->PlayerHealth.Constant = 1;
    second->KidHealth.Constant = 1;
    second->UseStore(s.store);
    second->Register(*scene.loader);
    scene.w.world.Destroy(*scene.loader->entity());
    scene.w.Frames(1);
    second->SaveCurrentState("Auto");
    for (const auto& record : second->StoredData.Data) EXPECT_NE(record.Key, "Items");
}

// The text has one decimal place: 0.25 is an exact tie and goes to the even digit, giving 0.2,
// while -2.06 rounds to -2.1.
TEST(ItemLoader, ThePairIDReadsNameAndPosition) {
    EXPECT_EQ(ItemLoader::PositionText({1, 0.25f, -2.06f}), "(1.0, 0.2, -2.1)");
}

}  // namespace
