// The engine's cost per component per frame: a World::Step over 10,000
// updating components and 1,000 waiting routines, against a plain loop calling
// the same Update over an array of the same components.
#include <benchmark/benchmark.h>

#include "tests/engine/core/busy_world.h"

namespace {

constexpr int kComponents = 10000;
constexpr int kRoutines = 1000;

void PerComponent(benchmark::State& state, int components = kComponents) {
    state.counters["per_component"] =
        benchmark::Counter(components, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BaselineVirtualLoop(benchmark::State& state) {
    EngineTest::BusyWorld busy(kComponents, kRoutines);
    busy.world->Step(1.0f / 60);
    const std::vector<Engine::Component*> array(busy.spinners.begin(), busy.spinners.end());
    for (auto _ : state) {
        for (Engine::Component* c : array) c->OnFrame();
        benchmark::ClobberMemory();
    }
    PerComponent(state);
}
BENCHMARK(BaselineVirtualLoop);

/// Arguments: updating components and waiting routines (the goal is stated for 10,000 and 1,000).
void WorldStep(benchmark::State& state) {
    EngineTest::BusyWorld busy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 120; ++i) busy.world->Step(1.0f / 60);
    for (auto _ : state) {
        busy.world->Step(1.0f / 60);
        benchmark::ClobberMemory();
    }
    PerComponent(state, static_cast<int>(state.range(0)));
}
BENCHMARK(WorldStep)->Args({kComponents, kRoutines})->Args({kComponents, 0})->Args({10, kRoutines})->Args({10, 0});

}  // namespace

BENCHMARK_MAIN();
