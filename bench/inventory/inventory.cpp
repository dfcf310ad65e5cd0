// Adding and discarding on a bag of 16 slots against the same work done on
// two plain vectors (find, push_back, erase) in one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/events/game_event.h"
#include "engine/core/alloc_counter.h"
#include "inventory/inventory.h"
#include "inventory/item.h"
#include "inventory/item_list.h"

namespace {

constexpr int kSlots = 16;

// A bag with 16 item kinds whose ID equals their index in AllItems, and two events to which no
// listener is added here.
struct BenchBag {
    BenchBag() {
        list = std::make_shared<Quillfen::Player::ItemList>();
        for (int i = 0; i < kSlots; ++i) {
            auto kind = std::make_shared<Quillfen::Player::Item>();
            kind->ID = i;
            kind->Weight = 0.5f;
            kind->MaxStack = 5;
            list->AllItems.emplace_back(kind);
            kinds.push_back(std::move(kind));
        }
        update = std::make_shared<Quillfen::Events::GameEvent>();
        textBox = std::make_shared<Quillfen::Events::GameEvent>();
        bag = std::make_shared<Quillfen::Player::Inventory>();
        // The benchmarks hold at most 17 units of 0.5, 8.5 in all, so this limit stays far away.
        bag->MaxItemWeight = 1000;
        bag->MaxItemSlotsAvailable = kSlots;
        bag->AllItems = list;
        bag->UpdateInventoryGameEvent = update;
        bag->TextBoxUpdate = textBox;
    }
    std::shared_ptr<Quillfen::Player::ItemList> list;
    std::vector<std::shared_ptr<Quillfen::Player::Item>> kinds;
    std::shared_ptr<Quillfen::Events::GameEvent> update, textBox;
    std::shared_ptr<Quillfen::Player::Inventory> bag;
};

/// The bag holds 15 kinds; each round adds the missing kind as slot 16 and
/// discards the last unit of slot 0, so the slots rotate through every kind.
void BM_InventoryNewSlotThenDiscardFirst(benchmark::State& state) {
    BenchBag b;
    for (int i = 0; i < kSlots - 1; ++i) b.bag->AddItem(i);
    int next = kSlots - 1;
    // Created after the bag is filled, to leave the set-up out of the count.
    Engine::AllocationCounter allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.bag->AddItem(next));
        // Must be read before the discard, which takes this item out of slot 0. The first round
        // adds 15 and discards 0, the second adds 0 and discards 1.
        next = b.bag->Item[0]->ID;
        b.bag->DiscardItemAt(0);
    }
    state.counters["allocs/round"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(b.bag->CurrentWeight);
}
BENCHMARK(BM_InventoryNewSlotThenDiscardFirst);

// The vector counterpart: `next` is always the kind that is absent, so the find scans all 15
// entries, and each erase shifts the 15 that remain.
void BM_VectorNewSlotThenEraseFirst(benchmark::State& state) {
    std::vector<int> ids, counts;
    // The vectors peak at 16 entries, between push_back and erase, so with this reserve no round
    // reallocates.
    ids.reserve(kSlots);
    counts.reserve(kSlots);
    for (int i = 0; i < kSlots - 1; ++i) {
        ids.push_back(i);
        counts.push_back(1);
    }
    int next = kSlots - 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::find(ids.begin(), ids.end(), next));
        ids.push_back(next);
        counts.push_back(1);
        next = ids.front();
        ids.erase(ids.begin());
        counts.erase(counts.begin());
        // Makes the compiler treat the vectors' memory as observed, so the writes are not dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VectorNewSlotThenEraseFirst);

/// A full bag of 16 slots; each round adds a unit to the last slot's stack and
/// discards it again.
void BM_InventoryStackThenDiscard(benchmark::State& state) {
    BenchBag b;
    // Filling in ID order puts kind 15 in slot 15, which is why `last` serves below both as an
    // item for AddItem and as a slot for DiscardItemAt.
    for (int i = 0; i < kSlots; ++i) b.bag->AddItem(i);
    const int last = kSlots - 1;
    Engine::AllocationCounter allocations;
    for (auto _ : state) {
        // The stack goes from 1 to 2 and back, well under MaxStack of 5, so no round needs a new
        // slot.
        benchmark::DoNotOptimize(b.bag->AddItem(last));
        b.bag->DiscardItemAt(last);
    }
    state.counters["allocs/round"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(b.bag->CurrentWeight);
}
BENCHMARK(BM_InventoryStackThenDiscard);

// The vector counterpart: the find passes 15 entries and stops at index 15, so both updates hit
// the same count, which goes 1, 2, 1.
void BM_VectorStackThenDecrement(benchmark::State& state) {
    std::vector<int> ids, counts;
    for (int i = 0; i < kSlots; ++i) {
        ids.push_back(i);
        counts.push_back(1);
    }
    const int last = kSlots - 1;
    for (auto _ : state) {
        auto slot = std::find(ids.begin(), ids.end(), last) - ids.begin();
        counts[slot] += 1;
        counts[last] -= 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VectorStackThenDecrement);

}  // namespace

BENCHMARK_MAIN();
