// Items end to end, by recorded touches on the shipped game: tap an item and
// the mother walks to it and takes it into the bag, the slot row shows it, a
// tap on the slot and one on the child feed her, a long drag drops another at
// the mother's feet; the save, read by a new run, gives back the world's
// items and the bag as they were.
#include <algorithm>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "core/data/float_variable.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "inventory/inventory.h"
#include "player/pickup/item_pick_up.h"
#include "inventory/ui/inventory_ui_updater.h"
#include "tests/e2e/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using QuillfenTest::GameRun;

Vector2 ScreenOf(GameRun& run, Vector3 point) {
    const Vector3 s = Engine::Camera::Main(run.world())->ToScreen(point);
    return {s.x, s.y};
}

Quillfen::Player::Inventory& Bag(GameRun& run) {
    return *run.world().assets().Load<Quillfen::Player::Inventory>("assets/game/Bag.asset");
}

/// Taps the item and lets the mother walk until the bag has `slots` slots.
void PickUp(GameRun& run, const std::string& item, int slots) {
    run.Tap(ScreenOf(run, run.Object(item).placement().position() + Vector3(0, 0.3f, 0)));
    for (int i = 0; i < 900 && Bag(run).ItemSlotsUsed < slots; ++i) run.Frame();
    ASSERT_EQ(Bag(run).ItemSlotsUsed, slots) << item << " was not picked up";
    run.Frames(5);
}

/// The world items lying in the scene, as kind number and position.
std::vector<std::pair<int, Vector3>> WorldItems(GameRun& run) {
    std::vector<Quillfen::Player::PickUpItemTutorial*> all;
    run.world().FindAll(all);
    std::vector<std::pair<int, Vector3>> out;
    for (auto* p : all) out.emplace_back(p->Item->ID, p->entity()->placement().position());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, a.second.x, a.second.z) < std::tie(b.first, b.second.x, b.second.z);
    });
    return out;
}

TEST(Items, PickUseDropSaveAndRestart) {
    QuillfenTest::TempDir data("items-e2e");
    std::vector<std::pair<int, Vector3>> layout;
    Vector3 droppedAt;
    {
        GameRun run(QuillfenTest::ShippedContent(), "Game", data.path());
        run.Frames(10);
        const std::size_t authored = WorldItems(run).size();
        ASSERT_GE(authored, 8u);

        // walk to the bread by tapping it; it lands in the first slot
        PickUp(run, "Bread 1", 1);
        EXPECT_EQ(run.world().Find("Bread 1"), nullptr);
        auto* row = run.Object("Bag").FindComponent<Quillfen::Player::InventoryUIUpdater>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->InventorySprites[0]->sprite.Get(), Bag(run).Item[0]->UIImage.Get());
        EXPECT_EQ(row->InventorySprites[0]->color.a, 1);
        EXPECT_EQ(row->ItemCountText[0]->text, "1");
        EXPECT_EQ(row->WeightDisplay->text, "1/12");

        // a tap on the slot chooses it, a tap on the child gives it to her
        auto kidStamina = run.world().assets().Load<Quillfen::Data::FloatVariable>("assets/game/KidStamina.asset");
        kidStamina->Value = 50;  // a tired child: the bread's stamina shows
        const float before = kidStamina->Value;
        run.Tap(run.WidgetCentre("Slot 1"));
        EXPECT_EQ(Bag(run).SelectedItemIndex, 0);
        EXPECT_TRUE(row->InventorySelectedSprites[0]->entity()->switchedOn());
        EXPECT_TRUE(run.Object("Share Button 2").switchedOn());
        EXPECT_EQ(run.world().Find("Gather Button"), nullptr) << "the sharing buttons stand in its place";
        // she stands beside her mother as the camera sees them, not hidden behind her
        const Vector3 mother = run.Object("PlayerController").placement().position();
        run.Object("Child").placement().SetPosition(mother + Vector3(0.5f, 0, 1.5f));
        run.Frames(2);
        run.Tap(ScreenOf(run, run.Object("Child").placement().position() + Vector3(0, 0.6f, 0)));
        run.Frames(2);
        EXPECT_EQ(Bag(run).ItemSlotsUsed, 0);
        EXPECT_GT(kidStamina->Value, before + 11) << "the bread's 12 stamina went to the child";
        EXPECT_EQ(Bag(run).SelectedItemIndex, -1);
        EXPECT_NE(run.world().Find("Gather Button"), nullptr);

        // two more, then drag the apple out of the bag
        PickUp(run, "Apple 2", 1);
        PickUp(run, "Berries 9", 2);
        const Vector2 slot = run.WidgetCentre("Slot 1");
        run.Press(slot);
        run.Frames(2);
        for (int step = 1; step <= 4; ++step) {
            run.MoveFinger(slot + Vector2(0, 60.0f * step));
            run.Frame();
        }
        EXPECT_TRUE(run.Object("Item Description").switchedOn());
        EXPECT_NE(run.Object("Item Description").FindComponentBelow<Engine::UI::Text>()->text.find("Apple"),
                  std::string::npos);
        run.Release();
        run.Frame();
        EXPECT_EQ(Bag(run).ItemSlotsUsed, 1);
        EXPECT_EQ(Bag(run).Item[0]->ID, 2) << "the berries moved to the first slot";
        EXPECT_EQ(run.world().Find("Item Description"), nullptr);
        droppedAt = run.Object("PlayerController").placement().position();
        Engine::GameObject* dropped = run.world().Find("Apple");
        ASSERT_NE(dropped, nullptr);
        EXPECT_LT(glm::distance(dropped->placement().position(), droppedAt), 0.1f) << "at her feet";

        layout = WorldItems(run);
        EXPECT_EQ(layout.size(), authored - 3 + 1);
        run.Tap(run.WidgetCentre("Save Button"));
        const auto saved = nlohmann::json::parse(run.SavedText("Auto"));
        int records = 0;
        for (const auto& r : saved.at("Data")) records += r.at("Key") == "Items";
        EXPECT_EQ(records, 1);
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    }

    // a new run over the same save
    GameRun again(QuillfenTest::ShippedContent(), "Game", data.path());
    again.Frames(5);
    EXPECT_EQ(WorldItems(again).size(), layout.size());
    const auto restored = WorldItems(again);
    for (std::size_t i = 0; i < std::min(restored.size(), layout.size()); ++i) {
        EXPECT_EQ(restored[i].first, layout[i].first) << i;
        EXPECT_LT(glm::distance(restored[i].second, layout[i].second), 1e-4f) << i;
    }
    EXPECT_EQ(again.world().Find("Bread 1"), nullptr);
    EXPECT_EQ(again.world().Find("Apple 2"), nullptr);
    ASSERT_EQ(Bag(again).ItemSlotsUsed, 1);
    EXPECT_EQ(Bag(again).Item[0]->ID, 2);
    EXPECT_EQ(Bag(again).ItemCount[0], 1);
    EXPECT_TRUE(again.Errors().empty()) << again.Errors().front();
}

TEST(Items, GatherWalksToTheNearestItemAndTakesIt) {
    GameRun run(QuillfenTest::ShippedContent());
    run.Frames(10);
    const Vector3 mother = run.Object("PlayerController").placement().position();
    std::vector<Quillfen::Player::PickUpItemTutorial*> items;
    run.world().FindAll(items);
    std::string nearest;
    float best = 1e9f;
    for (const auto* p : items) {
        const float d = glm::distance(p->entity()->placement().position(), mother);
        if (d >= best) continue;
        best = d;
        nearest = p->entity()->Name();
    }
    ASSERT_LT(best, 5.0f) << "an item lies within the search radius of the start";
    run.Tap(run.WidgetCentre("Gather Button"));
    for (int i = 0; i < 600 && Bag(run).ItemSlotsUsed == 0; ++i) run.Frame();
    EXPECT_EQ(Bag(run).ItemSlotsUsed, 1);
    run.Frames(3);
    EXPECT_EQ(run.world().Find(nearest), nullptr) << nearest << " was the nearest";
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

/// The pictures of docs/: the first items on the way, the slot row with an
/// item chosen for sharing, the description panel during a drag. Run once to
/// find the frames, then again taking their pictures (the run is the same:
/// a fixed frame time and the same touches).
std::vector<std::int64_t> PictureWalk(GameRun& run) {
    std::vector<std::int64_t> frames;
    run.Frames(30);
    frames.push_back(run.world().time().framesBegun());
    PickUp(run, "Bread 1", 1);
    PickUp(run, "Apple 2", 2);
    run.Tap(run.WidgetCentre("Slot 2"));
    run.Frames(2);
    frames.push_back(run.world().time().framesBegun());
    run.Tap(run.WidgetCentre("Share Button 1"));
    run.Frames(2);
    const Vector2 slot = run.WidgetCentre("Slot 1");
    run.Press(slot);
    run.Frames(2);
    for (int step = 1; step <= 5; ++step) {
        run.MoveFinger(slot + Vector2(40.0f * step, 45.0f * step));
        run.Frame();
    }
    frames.push_back(run.world().time().framesBegun());
    run.Release();
    run.Frame();
    return frames;
}

TEST(ItemsPictures, WorldSlotRowAndDescriptionPanel) {
    std::vector<std::int64_t> frames;
    {
        GameRun dry(QuillfenTest::ShippedContent());
        frames = PictureWalk(dry);
    }
    const auto folder = std::filesystem::temp_directory_path() / "quillfen-items-pictures";
    const char* names[] = {"game-items.png", "game-slot-row.png", "game-item-drag.png"};
    std::vector<Engine::ScreenshotRequest> shots;
    for (std::size_t i = 0; i < frames.size(); ++i) shots.push_back({frames[i], (folder / names[i]).string()});
    {
        GameRun run(QuillfenTest::ShippedContent(), "Game", {}, shots);
        EXPECT_EQ(PictureWalk(run), frames);
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    }
    for (const auto& shot : shots) {
        ASSERT_TRUE(std::filesystem::exists(shot.path)) << shot.path;
        EXPECT_GT(std::filesystem::file_size(shot.path), 100000u) << shot.path;
        std::printf("picture: %s\n", shot.path.c_str());
    }
}

}  // namespace
