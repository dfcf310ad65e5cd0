// What the closed inspector adds to a frame: World::Step over 10,000 updating
// components and 1,000 waiting routines without it (the baseline) and with it
// among the world's systems, closed. The two should be the same within noise.
#include <benchmark/benchmark.h>

#include "engine/inspector/inspector.h"
#include "tests/engine/core/busy_world.h"

namespace {

void Frames(benchmark::State& state, bool withInspector) {
    EngineTest::BusyWorld busy(10000, 1000);
    Engine::Inspector inspector;
    if (withInspector) busy.world->AddSystem(inspector);
    for (int i = 0; i < 120; ++i) busy.world->Step(1.0f / 60);
    for (auto _ : state) {
        busy.world->input().BeginFrame();
        busy.world->Step(1.0f / 60);
        benchmark::ClobberMemory();
    }
    if (withInspector) busy.world->RemoveSystem(inspector);
}

void FrameWithoutInspector(benchmark::State& state) { Frames(state, false); }
void FrameWithClosedInspector(benchmark::State& state) { Frames(state, true); }
BENCHMARK(FrameWithoutInspector);
BENCHMARK(FrameWithClosedInspector);

}  // namespace

BENCHMARK_MAIN();
