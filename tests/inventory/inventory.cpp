/*
 * Checks the inventory's rules for adding, discarding, saving and loading on small bags built from
 * a numbered list of item kinds. Most tests fill a bag through its own AddItem, forget the events
 * this raised, perform an operation, then compare slots, weight, message or events. The loading
 * tests write with one manager and read with a second one over the same SaveStore, so the new
 * bag's contents can only come from the stored document.
 */
#include "inventory/inventory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "tests/inventory/bag_fixture.h"
#include "tests/inventory/save_store_fixture.h"

namespace {

using QuillfenTest::Bag;
using QuillfenTest::RecordWriter;
using QuillfenTest::SaveStore;
using QuillfenTest::Slot;
using QuillfenTest::StandardKinds;
using Strings = std::vector<std::string>;

// One add to try, with the bag's limits and the expected outcome. The `before` slots are
// themselves added under these limits, so they must fit, or the test starts from a different bag
// than the row says.
struct AddCase {
    const char* name;
    float maxWeight;
    float maxSlots;
    std::vector<Slot> before;
    int add;
    bool added;
    const char* message;
    Strings events;
    std::vector<Slot> after;
};

// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// the struct's raw bytes.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class Adding : public testing::TestWithParam<AddCase> {};

TEST_P(Adding, FollowsTheLimitsInOrder) {
    const AddCase& c = GetParam();
    Bag bag(c.maxWeight, c.maxSlots, StandardKinds());
    bag.Fill(c.before);

    EXPECT_EQ(bag.inventory->AddItem(c.add), c.added);
    EXPECT_EQ(bag.inventory->ErrorMessage, c.message);
    EXPECT_EQ(bag.raised, c.events);
    EXPECT_EQ(bag.Slots(), c.after);
    EXPECT_EQ(bag.inventory->ItemSlotsUsed, static_cast<int>(c.after.size()));
    // The expected weight is rebuilt from the `after` slots, where a kind number doubles as the
    // index into StandardKinds: {{5, 1}, {0, 1}} gives 8.5 + 1 = 9.5.
    float weight = 0;
    for (const auto& [kind, count] : c.after) weight += StandardKinds()[kind].weight * count;
    EXPECT_FLOAT_EQ(bag.inventory->CurrentWeight, weight);
}

const Strings kNone;
const Strings kOneUpdate{"update"};
const Strings kTwoUpdates{"update", "update"};

// Two units of kind 4 weigh 9; one more unit of weight 1 would reach the limit of 10 and is
// refused, while 8.5 + 1 = 9.5 passes. Weight is tested before slots, so an overweight add to a
// full bag reports the weight. A full stack reports itself only while a slot is free; in a full
// bag that add fails without message or event. With a limit of 2.5, two used slots leave room for
// a third, which truncating to 2 would prevent.
INSTANTIATE_TEST_SUITE_P(
    Inventory, Adding,
    testing::Values(
        AddCase{"NewSlotRaisesOneUpdate", 10, 3, {}, 0, true, "", kOneUpdate, {{0, 1}}},
        AddCase{"ExistingSlotRaisesTwoUpdates", 10, 3, {{0, 1}}, 0, true, "", kTwoUpdates, {{0, 2}}},
        AddCase{"WeightLimitIsStrict", 10, 3, {{4, 2}}, 0, false, "Too much weight", {"weight", "text"}, {{4, 2}}},
        AddCase{"JustBelowTheWeightLimit", 10, 3, {{5, 1}}, 0, true, "", kOneUpdate, {{5, 1}, {0, 1}}},
        AddCase{"FullBagRefusesANewKind", 10, 3, {{0, 1}, {1, 1}, {2, 1}}, 6, false, "Too many items",
                {"text", "full"}, {{0, 1}, {1, 1}, {2, 1}}},
        AddCase{"FullBagStillStacks", 10, 3, {{0, 1}, {1, 1}, {2, 1}}, 1, true, "", kTwoUpdates,
                {{0, 1}, {1, 2}, {2, 1}}},
        AddCase{"FullStackWithAFreeSlot", 10, 3, {{3, 1}}, 3, false, "Too many items in stack", {"text"}, {{3, 1}}},
        AddCase{"FullStackInAFullBagIsSilent", 10, 2, {{3, 1}, {0, 1}}, 3, false, "", kNone, {{3, 1}, {0, 1}}},
        AddCase{"WeightIsTestedBeforeTheSlots", 10, 1, {{4, 2}}, 0, false, "Too much weight", {"weight", "text"},
                {{4, 2}}},
        AddCase{"SlotLimitComparesAsAFloat", 10, 2.5f, {{0, 1}, {1, 1}}, 2, true, "", kOneUpdate,
                {{0, 1}, {1, 1}, {2, 1}}}),
    [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

TEST(Inventory, AddingByItemUsesTheMasterListEntryOfItsID) {
    Bag bag(10, 3, StandardKinds());
    Quillfen::Player::Item stranger;  // not in the list, but carries kind 6's number
    stranger.ID = 6;
    // Far over the limit of 10, so the add can only succeed with the weight of the list's own kind
    // 6, which is 0.5.
    stranger.Weight = 100;
    EXPECT_TRUE(bag.inventory->AddItem(stranger));
    EXPECT_EQ(bag.inventory->Item[0].Get(), bag.kinds[6].get());
    EXPECT_FLOAT_EQ(bag.inventory->CurrentWeight, 0.5f);
}

TEST(Inventory, ItemNumbersOutsideTheMasterListAreRefusedWithAnError) {
    Bag bag(10, 3, StandardKinds());
    bag.Fill({{0, 1}});
    for (int number : {-1, 7, 1000}) {
        Engine::CapturingLogSink log;
        EXPECT_FALSE(bag.inventory->AddItem(number));
        EXPECT_FALSE(bag.inventory->PredictWeight(number));
        EXPECT_FALSE(bag.inventory->GetItemFromID(number));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "item number " + std::to_string(number)))
            << "number " << number;
    }
    EXPECT_EQ(bag.Slots(), (std::vector<Slot>{{0, 1}}));
    EXPECT_TRUE(bag.raised.empty());
    EXPECT_EQ(bag.inventory->ErrorMessage, "");
}

TEST(Inventory, PredictWeightAgreesWithTheWeightTestOfAdding) {
    Bag bag(10, 3, StandardKinds());
    bag.Fill({{4, 2}});  // 9 of 10
    // 9 + 1 would reach the limit itself, which the strict test refuses, by number and by item
    // alike.
    EXPECT_FALSE(bag.inventory->PredictWeight(0));
    EXPECT_FALSE(bag.inventory->PredictWeight(*bag.kinds[0]));
    EXPECT_TRUE(bag.inventory->PredictWeight(6));  // 9.5
    EXPECT_TRUE(bag.inventory->CheckWeight());
}

struct DiscardCase {
    const char* name;
    std::vector<Slot> before;
    int slot;
    std::vector<Slot> after;
};

void PrintTo(const DiscardCase& c, std::ostream* os) { *os << c.name; }

class Discarding : public testing::TestWithParam<DiscardCase> {};

// A discard takes one unit and raises a single update. When that unit was the slot's last, the
// slot goes too and later ones move down: {{0, 1}, {1, 2}, {4, 1}} at slot 0 leaves {{1, 2}, {4,
// 1}}, weighing 2 + 4.5 = 6.5.
TEST_P(Discarding, RemovesOneUnitAndKeepsTheWeight) {
    const DiscardCase& c = GetParam();
    Bag bag(100, 10, StandardKinds());
    bag.Fill(c.before);
    bag.inventory->SelectedItemIndex = 1;

    bag.inventory->DiscardItemAt(c.slot);

    EXPECT_EQ(bag.Slots(), c.after);
    EXPECT_EQ(bag.inventory->ItemSlotsUsed, static_cast<int>(c.after.size()));
    float weight = 0;
    for (const auto& [kind, count] : c.after) weight += StandardKinds()[kind].weight * count;
    EXPECT_FLOAT_EQ(bag.inventory->CurrentWeight, weight);
    EXPECT_EQ(bag.raised, kOneUpdate);
    EXPECT_EQ(bag.inventory->SelectedItemIndex, 1);  // the interface resets the selection itself
}

INSTANTIATE_TEST_SUITE_P(
    Inventory, Discarding,
    testing::Values(DiscardCase{"LastUnitMovesLaterSlotsDown", {{0, 1}, {1, 2}, {4, 1}}, 0, {{1, 2}, {4, 1}}},
                    DiscardCase{"OneOfThreeUnits", {{6, 3}}, 0, {{6, 2}}},
                    DiscardCase{"LastUnitOfTheLastSlot", {{0, 1}, {4, 2}, {2, 1}}, 2, {{0, 1}, {4, 2}}},
                    DiscardCase{"MiddleSlotKeepsItsNeighboursInOrder", {{0, 1}, {3, 1}, {6, 2}}, 1,
                                {{0, 1}, {6, 2}}}),
    [](const testing::TestParamInfo<DiscardCase>& info) { return std::string(info.param.name); });

TEST(Inventory, DiscardItemFindsTheKindsSlotOrDoesNothing) {
    Bag bag(100, 10, StandardKinds());
    bag.Fill({{0, 1}, {6, 2}});
    bag.inventory->DiscardItem(*bag.kinds[3]);
    EXPECT_EQ(bag.Slots(), (std::vector<Slot>{{0, 1}, {6, 2}}));
    EXPECT_TRUE(bag.raised.empty());

    bag.inventory->DiscardItem(*bag.kinds[6]);
    EXPECT_EQ(bag.Slots(), (std::vector<Slot>{{0, 1}, {6, 1}}));
    // True with one unit left: the question is whether taking one more would empty the slot, not
    // whether the count is zero already.
    EXPECT_TRUE(bag.inventory->CheckIfItemCountHitsZero(1));
}

TEST(Inventory, SlotIndicesOutsideTheBagAreRefusedWithAnError) {
    Bag bag(100, 10, StandardKinds());
    bag.Fill({{0, 1}, {6, 2}});
    for (int index : {-1, 2, 50}) {
        Engine::CapturingLogSink log;
        bag.inventory->DiscardItemAt(index);
        EXPECT_FALSE(bag.inventory->HasItemAtIndex(index));
        EXPECT_FALSE(bag.inventory->CheckItemExists(index));
        EXPECT_FALSE(bag.inventory->CheckIfItemCountHitsZero(index));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "DiscardItemAt(" + std::to_string(index) + ")"));
    }
    EXPECT_EQ(bag.Slots(), (std::vector<Slot>{{0, 1}, {6, 2}}));
    EXPECT_FLOAT_EQ(bag.inventory->CurrentWeight, 2.0f);
    EXPECT_TRUE(bag.raised.empty());
}

TEST(Inventory, DialogueCountPatternReadsZeroWhenAbsent) {
    // The dialogue runner counts with Contains, GetInventorySlotIndex and ItemCount.
    Bag bag(100, 10, StandardKinds());
    bag.Fill({{6, 4}, {2, 1}});
    auto count = [&](int kind) {
        // Contains has to be asked first, because the slot index of an absent kind is -1 and must
        // not reach ItemCount.
        return bag.inventory->Contains(kind) ? bag.inventory->ItemCount[bag.inventory->GetInventorySlotIndex(kind)] : 0;
    };
    EXPECT_EQ(count(6), 4);
    EXPECT_EQ(count(2), 1);
    EXPECT_EQ(count(0), 0);
    EXPECT_EQ(bag.inventory->GetInventorySlotIndex(0), -1);
    EXPECT_EQ(bag.inventory->ItemAlreadyInBagPosition(*bag.kinds[2]), 1);
}

// Save and load.

/// Kinds for the saving tests: 3 stacks, 4 does not.
std::vector<QuillfenTest::KindSpec> SaveKinds() { return {{1, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 1}, {0.5f, 10}}; }

/// A bag registered with `manager`, as the asset is when loaded.
std::unique_ptr<Bag> SavedBag(const std::shared_ptr<Quillfen::SaveManager>& manager) {
    auto bag = std::make_unique<Bag>(100, 10, SaveKinds());
    // The manager has to be set before OnAfterLoad, the call that registers the bag with it.
    bag->inventory->SaveManager = manager;
    bag->inventory->OnAfterLoad();
    return bag;
}

/// The Value text of the record under `key` in the stored document `save`.
std::string RecordValue(SaveStore& saves, const std::string& save, const std::string& key) {
    // A record's Value is itself JSON kept as text, so callers compare it as a string, spacing
    // included.
    const auto document = nlohmann::json::parse(saves.store.GetString(save).value().value_or("{}"));
    for (const auto& record : document["Data"])
        if (record["Key"] == key) return record["Value"].get<std::string>();
    return "<absent>";
}

// The two records are parallel lists in which a slot has the same position. Two of kind 3 followed
// by one of kind 0 therefore give [3,0] and [2,1].
TEST(InventorySave, WritesKindsThenCountsInSlotOrder) {
    SaveStore saves;
    auto manager = saves.NewManager();
    auto bag = SavedBag(manager);
    bag->Fill({{3, 2}, {0, 1}});
    manager->SaveCurrentState("Test");

    EXPECT_EQ(RecordValue(saves, "Test", "PlayerInventoryID"), R"({"Collection":[3,0]})");
    EXPECT_EQ(RecordValue(saves, "Test", "PlayerInventoryCount"), R"({"Collection":[2,1]})");
    const auto document = nlohmann::json::parse(*saves.store.GetString("Test").value());
    ASSERT_EQ(document["Data"].size(), 2u);
    EXPECT_EQ(document["Data"][0]["Key"], "PlayerInventoryID");
    EXPECT_EQ(document["Data"][1]["Key"], "PlayerInventoryCount");
}

TEST(InventorySave, LoadRebuildsTheSameSlotsInOrderThroughAdding) {
    SaveStore saves;
    {
        auto manager = saves.NewManager();
        auto bag = SavedBag(manager);
        bag->Fill({{3, 2}, {0, 1}, {5, 3}});
        manager->SaveCurrentState("Test");
    }
    auto manager = saves.NewManager();
    auto bag = SavedBag(manager);
    manager->Load("Test");

    EXPECT_EQ(bag->Slots(), (std::vector<Slot>{{3, 2}, {0, 1}, {5, 3}}));
    EXPECT_FLOAT_EQ(bag->inventory->CurrentWeight, 4.5f);
    // Six units, one update per new slot and two per added unit, and one more at the end.
    EXPECT_EQ(bag->raised, Strings(1 + 2 + 1 + 1 + 2 + 2 + 1, "update"));
}

// Loading adds to what the bag already holds instead of clearing it first. The second load takes
// kind 5 from 2 to 4 and kind 0 from 1 to 2, but kind 4 is full at one unit and kind 1 stops at
// its stack size of 3. That last refusal leaves the message.
TEST(InventorySave, LoadingTwiceDoublesWhereStacksAllow) {
    SaveStore saves;
    {
        auto manager = saves.NewManager();
        auto bag = SavedBag(manager);
        bag->Fill({{5, 2}, {0, 1}, {4, 1}, {1, 2}});
        manager->SaveCurrentState("Test");
    }
    auto manager = saves.NewManager();
    auto bag = SavedBag(manager);
    manager->Load("Test");
    manager->Load("Test");

    EXPECT_EQ(bag->Slots(), (std::vector<Slot>{{5, 4}, {0, 2}, {4, 1}, {1, 3}}));
    EXPECT_EQ(bag->inventory->ErrorMessage, "Too many items in stack");
}

// A set of saved lists, possibly uneven or missing, with the slots and log entries that loading
// them must produce. When `logged` is empty, Info entries are still allowed but no other level is.
struct LoadCase {
    const char* name;
    std::vector<std::pair<std::string, std::vector<int>>> records;
    std::vector<Slot> slots;
    Engine::LogLevel level;
    std::vector<std::string> logged;  ///< Texts some entry of `level` contains; empty when nothing is logged.
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class InventoryLoad : public testing::TestWithParam<LoadCase> {};

// RecordWriter stores the row's lists directly, which allows contents a bag would not save, such
// as lists of different lengths. Loading pairs entries by position up to the end of the shorter
// list.
TEST_P(InventoryLoad, ReadsOnlyWhatBothListsHold) {
    const LoadCase& c = GetParam();
    SaveStore saves;
    {
        auto manager = saves.NewManager();
        RecordWriter writer(*manager);
        writer.records = c.records;
        manager->Register(writer);
        manager->SaveCurrentState("Test");
        manager->Unregister(writer);
    }
    auto manager = saves.NewManager();
    auto bag = SavedBag(manager);
    Engine::CapturingLogSink log;
    manager->Load("Test");

    EXPECT_EQ(bag->Slots(), c.slots);
    if (c.logged.empty()) {
        for (const Engine::LogEntry& entry : log.Entries())
            EXPECT_EQ(entry.level, Engine::LogLevel::Info) << entry.message;
    }
    for (const std::string& text : c.logged) EXPECT_TRUE(log.Contains(c.level, text)) << text;
    // With either key missing, loading raises nothing at all, not even the closing update.
    if (c.records.size() < 2) {
        EXPECT_TRUE(bag->raised.empty());
    }
}

// With kinds {0, 1, 2} and counts {2, 1}, two pairs are read, kind 2 is dropped and a warning
// names both lengths. An unknown kind such as 42 is reported as an error, yet the entry after it
// still loads. Counts of zero or below create no slot.
INSTANTIATE_TEST_SUITE_P(
    Inventory, InventoryLoad,
    testing::Values(
        LoadCase{"OnlyTheKindsKey", {{"PlayerInventoryID", {0, 1}}}, {}, Engine::LogLevel::Info, {}},
        LoadCase{"OnlyTheCountsKey", {{"PlayerInventoryCount", {1, 1}}}, {}, Engine::LogLevel::Info, {}},
        LoadCase{"NoKey", {}, {}, Engine::LogLevel::Info, {}},
        LoadCase{"MoreKindsThanCounts",
                 {{"PlayerInventoryID", {0, 1, 2}}, {"PlayerInventoryCount", {2, 1}}},
                 {{0, 2}, {1, 1}},
                 Engine::LogLevel::Warning,
                 {"'PlayerInventoryID' has 3 entries", "'PlayerInventoryCount' has 2"}},
        LoadCase{"MoreCountsThanKinds",
                 {{"PlayerInventoryID", {2}}, {"PlayerInventoryCount", {1, 3, 3}}},
                 {{2, 1}},
                 Engine::LogLevel::Warning,
                 {"'PlayerInventoryID' has 1 entries", "'PlayerInventoryCount' has 3"}},
        LoadCase{"KindOutsideTheMasterList",
                 {{"PlayerInventoryID", {0, 42, 1}}, {"PlayerInventoryCount", {1, 2, 1}}},
                 {{0, 1}, {1, 1}},
                 Engine::LogLevel::Error,
                 {"item number 42"}},
        LoadCase{"ZeroAndNegativeCountsAddNothing",
                 {{"PlayerInventoryID", {0, 1, 2}}, {"PlayerInventoryCount", {0, -4, 1}}},
                 {{2, 1}},
                 Engine::LogLevel::Info,
                 {}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Loading gives up on an entry at its first refused unit. Kind 0 takes three units, the fourth is
// refused and the rest of the two billion are not tried; without that stop, kind 42 would be
// logged once per unit. The unknown kind leaves ErrorMessage as kind 0 set it.
TEST(InventorySave, AHugeCountStopsAtTheFirstRefusalAndAnUnknownKindIsReportedOnce) {
    SaveStore saves;
    {
        auto manager = saves.NewManager();
        RecordWriter writer(*manager);
        writer.records = {{"PlayerInventoryID", {0, 42}}, {"PlayerInventoryCount", {2000000000, 2000000000}}};
        manager->Register(writer);
        manager->SaveCurrentState("Test");
        manager->Unregister(writer);
    }
    auto manager = saves.NewManager();
    auto bag = SavedBag(manager);
    Engine::CapturingLogSink log;
    manager->Load("Test");

    EXPECT_EQ(bag->Slots(), (std::vector<Slot>{{0, 3}}));
    EXPECT_EQ(bag->inventory->ErrorMessage, "Too many items in stack");
    int unknown = 0;
    for (const Engine::LogEntry& entry : log.Entries()) unknown += entry.message.find("item number 42") != std::string::npos;
    EXPECT_EQ(unknown, 1);
}

// The limit is lowered on the loading bag alone, before Load. Units go in by slot order, so three
// of kind 0 and one of kind 1 reach 4, and the next is refused. The bag keeps what fitted.
TEST(InventorySave, UnitsThatNoLongerFitAreRefusedAsWhenAdding) {
    SaveStore saves;
    {
        auto manager = saves.NewManager();
        auto bag = SavedBag(manager);
        bag->Fill({{0, 3}, {1, 3}});
        manager->SaveCurrentState("Test");
    }
    auto manager = saves.NewManager();
    auto bag = SavedBag(manager);
    bag->inventory->MaxItemWeight = 4.5f;  // four units fit, the fifth would reach 5
    manager->Load("Test");

    EXPECT_EQ(bag->Slots(), (std::vector<Slot>{{0, 3}, {1, 1}}));
    EXPECT_EQ(bag->inventory->ErrorMessage, "Too much weight");
}

}  // namespace
