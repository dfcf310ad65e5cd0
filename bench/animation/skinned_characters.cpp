// The frame cost of ten skinned characters in the game scene, headless with
// the renderer on: the mother and the child plus eight more walkers near
// them, each posed by its animator and skinned on the GPU, shadows included.
// Baseline in the same run: the same frames with those characters' animators
// and skinned renderers switched off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "animation/mixamo_motion_data.h"
#include "animation/mo_ma_animator.h"
#include "animation/register_types.h"
#include "engine/animation/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/game_window.h"
#include "engine/render/register_types.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/register_types.h"
#include "tests/support/game_types.h"

namespace {

using Clock = std::chrono::steady_clock;
using Quillfen::MotionMatching::MixamoMotionData;
using Quillfen::MotionMatching::MoMaAnimator;

struct CrowdedScene {
    Engine::CapturingLogSink quiet;  // the scene's services complain without their systems
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::Platform::GameWindow> window;
    std::vector<Engine::SkinnedMeshRenderer*> skins;
    std::vector<MoMaAnimator*> animators;

    CrowdedScene() {
        world = std::make_unique<Engine::World>(QuillfenTest::GameTypes(), std::filesystem::path(QF_SOURCE_DIR) / "content");
        window = std::make_unique<Engine::Platform::GameWindow>(Engine::Platform::GameWindowOptions{true, true, {}});
        Engine::RegisterRenderLoaders(world->assets());
        Engine::RegisterUILoaders(world->assets());
        Quillfen::RegisterAnimationLoaders(world->assets());
        world->AddSystem(window->renderSystem());
        world->LoadScene("Game");
        Frame();
        const Engine::Vector3 mother = world->Find("PlayerController")->placement().position();
        for (int i = 0; i < 8; ++i) {
            const char* body = i % 2 ? "Child" : "Mother";
            Engine::GameObject& o = world->CreateGameObject(body);
            o.SetActive(false);
            o.placement().localPosition = mother + Engine::Vector3(-1.5f + 1.1f * static_cast<float>(i % 4), 0, 1.5f + 1.2f * static_cast<float>(i / 4));
            o.placement().SetEulerAngles({0, 40.0f * static_cast<float>(i), 0});
            auto& skin = o.AddComponent<Engine::SkinnedMeshRenderer>();
            skin.Mesh = world->assets().Load<Engine::SkinnedMesh>(std::string("assets/characters/") + body + ".skinmesh");
            o.AddComponent<Engine::Skeleton>();
            auto& a = o.AddComponent<MoMaAnimator>();
            auto walk = world->assets().Load<MixamoMotionData>(std::string("assets/animation/") + body + "Walk.moclip");
            a.CurrentClip = walk;
            a.TargetClip = walk;
            a.PlayAnimation = true;
            o.SetActive(true);
        }
        Frame();
        world->FindAll(skins);
        world->FindAll(animators);
    }
    ~CrowdedScene() { world.reset(); }

    void Characters(bool on) {
        for (auto* s : skins) s->SetEnabled(on);
        for (auto* a : animators) a->SetEnabled(on);
    }

    double Frame() {
        const auto start = Clock::now();
        world->input().BeginFrame();
        window->renderSystem().drawEnabled = true;  // a headless window draws only the frames it keeps
        world->Step(1.0f / 60);
        window->EndFrame(*world);
        Engine::Renderer::WaitForGpu();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

CrowdedScene& Scene() {
    static CrowdedScene scene;
    return scene;
}

void Run(benchmark::State& state, bool characters) {
    CrowdedScene& s = Scene();
    s.Characters(characters);
    for (auto _ : state) state.SetIterationTime(s.Frame());
    state.counters["characters"] = characters ? static_cast<double>(s.skins.size()) : 0;
    state.counters["triangles"] = s.window->renderSystem().stats().triangles;
    state.counters["draws"] = s.window->renderSystem().stats().drawCalls;
}

void TenSkinnedCharacters(benchmark::State& state) { Run(state, true); }
void WithoutThem(benchmark::State& state) { Run(state, false); }
BENCHMARK(TenSkinnedCharacters)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(WithoutThem)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
