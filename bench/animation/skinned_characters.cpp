// The frame cost of ten skinned characters in the game scene, headless with
// the renderer on: the mother and the child plus eight more walkers near
// them, each posed by its animator and skinned on the GPU, shadows included.
// The world is the program's (its module list, sound and the game's loaders
// included). Baseline in the same run: the same frames with those characters'
// animators and skinned renderers switched off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "bench/support/program_world.h"
#include "bench/support/run_length.h"
#include "engine/animation/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Quillfen::MotionMatching::MixamoMotionData;
using Quillfen::MotionMatching::MoMaAnimator;

struct CrowdedScene {
    Engine::CapturingLogSink quiet;  // the scene's services complain without their systems
    QuillfenBench::ProgramWorld program{"quillfen-bench-animation"};
    Engine::World& world = program.world();
    std::vector<Engine::SkinnedMeshRenderer*> skins;
    std::vector<MoMaAnimator*> animators;

    CrowdedScene() {
        world.LoadScene("Game");
        Frame();
        const Engine::Vector3 mother = world.Find("PlayerController")->placement().position();
        for (int i = 0; i < 8; ++i) {
            const char* body = i % 2 ? "Child" : "Mother";
            Engine::GameObject& o = world.CreateGameObject(body);
            o.SetActive(false);
            o.placement().localPosition = mother + Engine::Vector3(-1.5f + 1.1f * static_cast<float>(i % 4), 0, 1.5f + 1.2f * static_cast<float>(i / 4));
            o.placement().SetEulerAngles({0, 40.0f * static_cast<float>(i), 0});
            auto& skin = o.AddComponent<Engine::SkinnedMeshRenderer>();
            skin.Mesh = world.assets().Load<Engine::SkinnedMesh>(std::string("assets/characters/") + body + ".skinmesh");
            o.AddComponent<Engine::Skeleton>();
            auto& a = o.AddComponent<MoMaAnimator>();
            auto walk = world.assets().Load<MixamoMotionData>(std::string("assets/animation/") + body + "Walk.moclip");
            a.CurrentClip = walk;
            a.TargetClip = walk;
            a.PlayAnimation = true;
            o.SetActive(true);
        }
        Frame();
        world.FindAll(skins);
        world.FindAll(animators);
    }

    // The objects themselves stay active, so the baseline still carries their other components and
    // loses only the posing and the skinning.
    void Characters(bool on) {
        for (auto* s : skins) s->SetEnabled(on);
        for (auto* a : animators) a->SetEnabled(on);
    }

    double Frame() {
        const auto start = Clock::now();
        program.BeginFrame();
        world.Step(QuillfenBench::ProgramWorld::kFrameSeconds);
        program.EndFrame();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

// The scene loads on the first call, outside the measured frames, and both benchmarks share it.
CrowdedScene& Scene() {
    static CrowdedScene scene;
    return scene;
}

void Run(benchmark::State& state, bool characters) {
    CrowdedScene& s = Scene();
    s.Characters(characters);
    for (auto _ : state) state.SetIterationTime(s.Frame());
    state.counters["characters"] = characters ? static_cast<double>(s.skins.size()) : 0;
    state.counters["triangles"] = s.program.renderSystem().stats().triangles;
    state.counters["draws"] = s.program.renderSystem().stats().drawCalls;
}

void TenSkinnedCharacters(benchmark::State& state) { Run(state, true); }
void WithoutThem(benchmark::State& state) { Run(state, false); }
BENCHMARK(TenSkinnedCharacters)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(QuillfenBench::SteadySeconds(2.0));
BENCHMARK(WithoutThem)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(QuillfenBench::SteadySeconds(2.0));

}  // namespace

BENCHMARK_MAIN();
