// Quick loot: the sweep around the searcher finds the nearest item on the item
// layers and walks the mother there.
#include "player/pickup/check_nearby_items.h"

#include <gtest/gtest.h>

#include "core/events/game_event.h"
#include "engine/core/alloc_counter.h"
#include "tests/inventory/item_world.h"

namespace {

using Engine::Vector3;
using QuillfenTest::ItemWorld;

// A layer index, not a mask: the search takes 1 << 9, so a collider on layer 0 is not seen.
constexpr int kItemLayer = 9;

// Builds either kind of search at the mother's starting place. The holder stays inactive until the
// fields are set, so the search becomes active with its event already assigned.
template <class Search>
Search& AddSearch(ItemWorld& w, std::shared_ptr<Quillfen::Events::GameEvent> loot, float radius) {
    Engine::GameObject& holder = w.world.CreateGameObject("Loot");
    holder.placement().SetPosition(ItemWorld::kMotherStart);
    holder.SetActive(false);
    auto& search = holder.AddComponent<Search>();
    search.LayerMask = 1 << kItemLayer;
    search.SearchRadius = radius;
    search.PlayerMovement = Engine::Ref<Quillfen::Player::CharacterMovement>(w.mother);
    search.QuickLootEvent = loot;
    search.IsPickingUpBool = w.pickingUp;
    holder.SetActive(true);
    return search;
}

TEST(CheckNearbyItems, WalksToTheNearestItemInRange) {
    ItemWorld w;
    auto loot = std::make_shared<Quillfen::Events::GameEvent>();
    AddSearch<Quillfen::Player::CheckNearbyItems>(w, loot, 6);
    w.AddItem("Far", 0, {10, 0.3f, 0}, 1, kItemLayer);
    w.AddItem("Near", 1, {3, 0.3f, 2}, 1, kItemLayer);
    w.AddItem("Middle", 2, {5, 0.3f, -4}, 1, kItemLayer);
    w.AddItem("Other layer", 3, {6, 0.3f, 1}, 1, 0);  // nearest of all, but not an item collider
    w.AddItem("Out of range", 4, {11, 0.3f, 9}, 1, kItemLayer);
    loot->Raise();
    // The flag is set within Raise, before a frame has run.
    EXPECT_TRUE(w.pickingUp->IsPickingUp);
    w.WalkOut();
    // The single slot is the item "Near" of kind 1, so nothing else was picked up on the way.
    EXPECT_EQ(w.bag.Slots(), (std::vector<QuillfenTest::Slot>{{1, 1}}));
    EXPECT_EQ(w.world.Find("Near"), nullptr);
}

// Both starting values are tried because a search that wrote a fixed value would pass with one of
// them.
TEST(CheckNearbyItems, NothingInRangeLeavesTheFlagAsItWas) {
    for (bool flag : {false, true}) {
        ItemWorld w;
        auto loot = std::make_shared<Quillfen::Events::GameEvent>();
        AddSearch<Quillfen::Player::CheckNearbyItems>(w, loot, 3);
        w.AddItem("Far", 0, {11, 0.3f, 0}, 1, kItemLayer);
        w.pickingUp->IsPickingUp = flag;
        loot->Raise();
        EXPECT_EQ(w.pickingUp->IsPickingUp, flag);
        EXPECT_FALSE(w.mother->IsMoving);
    }
}

TEST(CheckNearbyItems, TheTutorialSearchFindsTheNearestToo) {
    ItemWorld w;
    auto loot = std::make_shared<Quillfen::Events::GameEvent>();
    auto& search = AddSearch<Quillfen::Player::CheckNearbyItemsTutorial>(w, loot, 6);
    EXPECT_EQ(search.raycastBuffer.size(), 5u);
    w.AddItem("Far", 0, {9, 0.3f, 3}, 1, kItemLayer);
    w.AddItem("Near", 1, {5.5f, 0.3f, 3}, 1, kItemLayer);
    w.AddItem("Middle", 2, {2, 0.3f, 2}, 1, kItemLayer);
    loot->Raise();
    ASSERT_TRUE(w.mother->IsMoving);
    ASSERT_FALSE(w.mother->Waypoints.empty());
    // The path ends on the ground, so the item's height of 0.3 is left out.
    EXPECT_LT(glm::distance(w.mother->Waypoints.back(), Vector3(5.5f, 0, 3)), 0.5f);
}

TEST(CheckNearbyItems, ASearchAllocatesNothing) {
    ItemWorld w;
    auto loot = std::make_shared<Quillfen::Events::GameEvent>();
    AddSearch<Quillfen::Player::CheckNearbyItems>(w, loot, 8);
    // Six columns by five rows: i / 6 is an integer division, so x runs from 2 to 7 and z from -6
    // to 2 in steps of 2.
    for (int i = 0; i < 30; ++i) w.AddItem("Item " + std::to_string(i), 6, {2.0f + (i % 6), 0.3f, -6.0f + i / 6 * 2.0f}, 1, kItemLayer);
    loot->Raise();  // the first walk makes the path's room
    Engine::AllocationCounter counter;
    // No frames run in between, so the mother stays put and each raise repeats the search and the
    // path from the same place.
    for (int i = 0; i < 100; ++i) loot->Raise();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_TRUE(w.mother->IsMoving);
}

}  // namespace
