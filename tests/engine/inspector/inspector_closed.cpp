// Closed, the inspector costs a frame nothing: a busy world with it among its
// systems allocates nothing per frame, as it does without it.
#include <gtest/gtest.h>

#include "engine/core/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/inspector/inspector.h"
#include "tests/engine/core/busy_world.h"

namespace {

TEST(InspectorClosed, FramesAllocateNothingWithTheInspectorAmongTheSystems) {
    EngineTest::BusyWorld busy(1000, 100);
    Engine::Inspector inspector;
    busy.world->AddSystem(inspector);
    for (int i = 0; i < 120; ++i) busy.world->Step(1.0f / 60);
    Engine::AllocationCounter counter;
    for (int i = 0; i < 600; ++i) {
        busy.world->input().BeginFrame();
        busy.world->Step(1.0f / 60);
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_FALSE(inspector.open());
    busy.world->RemoveSystem(inspector);
}

}  // namespace
