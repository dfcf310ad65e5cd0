// The cost of building a scene from its JSON: SceneBuilder::Build over scenes
// of 1,000 and 10,000 objects (each with one referable component, in groups of
// ten under a parent), against parsing the same text, which every load pays
// first. The per-object figure staying flat from 1,000 to 10,000 objects shows
// the build is linear.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/scene_builder.h"
#include "tests/engine/core/test_world.h"

namespace {

std::string SceneText(int objects) {
    std::string text = R"({"objects": [)";
    for (int i = 1; i <= objects; ++i) {
        const int parent = (i - 1) / 10 * 10 + 1;
        text += (i > 1 ? ", " : "") + std::string(R"({"id": )") + std::to_string(i) + R"(, "name": "Thing)" +
                std::to_string(i) + R"(", "position": [1, 2, 3])" +
                (i == parent ? std::string() : R"(, "parent": )" + std::to_string(parent)) +
                R"(, "components": [{"type": "Test.Recorder", "id": )" + std::to_string(objects + i) +
                R"(, "fields": {"label": "t"}}]})";
    }
    return text + "]}";
}

void PerObject(benchmark::State& state) {
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BaselineParse(benchmark::State& state) {
    const std::string text = SceneText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Json::parse(text));
    PerObject(state);
}
BENCHMARK(BaselineParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void SceneBuild(benchmark::State& state) {
    Engine::TypeRegistry types;
    EngineTest::RegisterTestTypes(types);
    Engine::World world(types, "");
    const Engine::Json doc = Engine::Json::parse(SceneText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        Engine::SceneBuilder builder(world, "scenes/Bench.scene");
        benchmark::DoNotOptimize(builder.Build(doc));
    }
    PerObject(state);
}
BENCHMARK(SceneBuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
