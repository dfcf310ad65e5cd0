// A steady-state frame allocates nothing: 10,000 components updating and
// 1,000 routines waiting and going on.
#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "tests/engine/core/busy_world.h"

namespace {

TEST(EngineCoreAllocations, SteadyStateFramesAllocateNothing) {
    EngineTest::BusyWorld busy(10000, 1000);
    busy.world->Destroy(*busy.spinners.front()->entity(), 3600);      // waits through every frame below
    for (int i = 0; i < 120; ++i) busy.world->Step(1.0f / 60);  // every routine has gone on at least once
    const long long wakeUpsBefore = busy.wakeUps;
    Engine::AllocationCounter counter;
    for (int i = 0; i < 1000; ++i) busy.world->Step(1.0f / 60);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(busy.wakeUps - wakeUpsBefore, 10000) << "the routines did run";
    EXPECT_GT(busy.spinners.back()->angle, 0.0f);
}

TEST(EngineCoreAllocations, TheCounterSeesAllocationsOnItsOwnThread) {
    Engine::AllocationCounter counter;
    auto p = std::make_unique<int[]>(100);
    EXPECT_EQ(counter.Count(), 1u);
    EXPECT_GE(counter.Bytes(), 100 * sizeof(int));
    EXPECT_GT(Engine::HeapBytesInUse(), 0u);
}

}  // namespace
