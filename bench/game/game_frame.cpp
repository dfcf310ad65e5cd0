// The whole frame of the game scene, headless with the renderer on, while the
// mother walks to a held finger (paths every 0.25 s), the values drain and the
// HUD and developer overlay draw. Each frame is split by where its time goes:
//
//   physics     the collision world's physics steps (bodies synced, triggers)
//   navigation  the mesh following the scene, plus the path queries the walk
//               asks for (counted per frame, each costed by TapPathQuery below)
//   rendering   scene renderer, UI renderer, the overlay drawn at the end of the
//               frame, presenting, and waiting for the GPU to finish
//   logic       everything else in the frame: components, routines, pointer events
//
// Baselines in the same run: RenderOnly draws the same world without stepping
// it (the least a frame can cost), TapPathQuery is the navigation work of one
// tap (camera ray cast and a "Terrain" path across the meadow).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>

#include "animation/register_types.h"
#include "app/pointer_events.h"
#include "engine/core/world.h"
#include "engine/dialogue/dialogue_script.h"
#include "engine/nav/nav_mesh.h"
#include "engine/net/remote_config_client.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/game_window.h"
#include "engine/reflect/type_info.h"
#include "engine/render/camera.h"
#include "engine/render/register_types.h"
#include "engine/render/render_system.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_renderer.h"
#include "player/character_movement.h"
#include "tests/support/game_types.h"

namespace {

using Clock = std::chrono::steady_clock;

enum Part { kPhysics, kNavigation, kOther, kRendering, kParts };

/// Time between consecutive markers of the same frame moment, summed per part.
struct Split {
    std::array<double, kParts> seconds{};
    std::array<Clock::time_point, 3> last{};  ///< Per moment: fixed step, pre-update, render.
    Clock::time_point renderEnd;              ///< When the last system drew.
};

/// Registered between the real systems: marker i closes part i - 1 of the moment.
class Marker final : public Engine::System {
public:
    Marker(Split& s, int i) : split(s), index(i) {}
    void FixedStep(Engine::World&) override { Mark(0); }
    void PreUpdate(Engine::World&) override { Mark(1); }
    void Render(Engine::World&) override {
        Mark(2);
        if (index == kParts) split.renderEnd = Clock::now();
    }

private:
    void Mark(int moment) {
        const auto now = Clock::now();
        if (index > 0) split.seconds[static_cast<std::size_t>(index - 1)] += std::chrono::duration<double>(now - split.last[static_cast<std::size_t>(moment)]).count();
        split.last[static_cast<std::size_t>(moment)] = now;
    }
    Split& split;
    int index;
};

/// The game scene with the program's systems, in the program's order, and markers between them.
struct GameScene {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "quillfen-bench-game";
    Split split;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::Platform::GameWindow> window;
    Engine::Physics::PhysicsWorld physics;
    Engine::NavMesh navigation;
    std::unique_ptr<Engine::Net::RemoteConfigClient> remote;
    Engine::UI::EventSystem events;
    std::unique_ptr<Engine::UI::UIRenderer> ui;
    std::array<std::unique_ptr<Marker>, kParts + 1> markers;
    Quillfen::Player::CharacterMovement* movement = nullptr;
    long frame = 0;

    GameScene() {
        std::filesystem::remove_all(data);
        Engine::SettingsStore::UseDataDirectory(data);
        world = std::make_unique<Engine::World>(QuillfenTest::GameTypes(), std::filesystem::path(QF_SOURCE_DIR) / "content");
        window = std::make_unique<Engine::Platform::GameWindow>(Engine::Platform::GameWindowOptions{true, true, {}});
        Engine::Net::RemoteConfigClient::Options options;
        options.cacheFile = data / "remote.json";
        remote = std::make_unique<Engine::Net::RemoteConfigClient>(options);
        ui = std::make_unique<Engine::UI::UIRenderer>();
        Engine::RegisterRenderLoaders(world->assets());
        Engine::RegisterUILoaders(world->assets());
        Engine::Dialogue::RegisterDialogueLoaders(world->assets());
        Quillfen::RegisterAnimationLoaders(world->assets());
        for (int i = 0; i <= kParts; ++i) markers[static_cast<std::size_t>(i)] = std::make_unique<Marker>(split, i);
        world->AddSystem(*markers[0]);
        world->AddSystem(physics);
        world->AddSystem(*markers[1]);
        world->AddSystem(navigation);
        world->AddSystem(*markers[2]);
        world->AddSystem(*remote);
        world->AddSystem(events);
        world->AddSystem(*markers[3]);
        world->AddSystem(window->renderSystem());
        world->AddSystem(*ui);
        world->AddSystem(*markers[4]);
        Engine::ConnectPointerEvents(events, physics, *world);
        world->LoadScene("Game");
        for (int i = 0; i < 30; ++i) Frame();
        movement = world->Find("PlayerController")->GetComponent<Quillfen::Player::CharacterMovement>();
    }
    ~GameScene() {
        events.SetWorldPointerTarget({});
        world.reset();
        std::filesystem::remove_all(data);
    }

    /// The finger is held on the ground, moving between two spots every four seconds.
    void Touch() {
        Engine::InputState& input = world->input();
        const long phase = (frame / 240) % 2;
        const Engine::Vector2 at = phase ? Engine::Vector2{480, 500} : Engine::Vector2{820, 260};
        const long inPhase = frame % 240;
        Engine::TouchPhase p = inPhase == 0 ? Engine::TouchPhase::Began
                               : inPhase == 239 ? Engine::TouchPhase::Ended
                                                : Engine::TouchPhase::Stationary;
        input.SetTouch({0, at, {0, 0}, p});
    }

    /// One frame as the program runs it; returns its seconds.
    double Frame() {
        const auto start = Clock::now();
        world->input().BeginFrame();
        Touch();
        world->Step(1.0f / 60);
        window->EndFrame(*world);
        Engine::Renderer::WaitForGpu();
        const auto end = Clock::now();
        split.seconds[kRendering] += std::chrono::duration<double>(end - split.renderEnd).count();
        ++frame;
        return std::chrono::duration<double>(end - start).count();
    }
};

GameScene& Scene() {
    static GameScene scene;
    return scene;
}

/// What one tap asks of physics and navigation: the camera ray and a Terrain path across the meadow.
double TapQuerySeconds(GameScene& s, int repeats) {
    auto* camera = Engine::Camera::Main(*s.world);
    const Engine::Vector3 from = s.world->Find("PlayerController")->transform().position();
    const int terrain = 1 << s.navigation.GetAreaFromName("Terrain");
    Engine::NavMeshPath path;
    const auto start = Clock::now();
    for (int i = 0; i < repeats; ++i) {
        Engine::Physics::RaycastHit hit;
        const Engine::Vector2 at = i % 2 ? Engine::Vector2{480, 500} : Engine::Vector2{820, 260};
        if (s.physics.Raycast(camera->ScreenPointToRay(at), std::numeric_limits<float>::infinity(),
                              Engine::Physics::DefaultQueryLayers, hit))
            benchmark::DoNotOptimize(s.navigation.CalculatePath(from, hit.point, terrain, path));
        benchmark::DoNotOptimize(path);
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / repeats;
}

void GameFrame(benchmark::State& state) {
    GameScene& s = Scene();
    s.split = {};
    double total = 0;
    long frames = 0;
    const long startFrame = s.frame;
    for (auto _ : state) {
        const double t = s.Frame();
        state.SetIterationTime(t);
        total += t;
        ++frames;
    }
    // The walk computes a path every 0.25 s of game time while the finger is held.
    const double queriesPerFrame = (1.0 / 60) / 0.25 * (238.0 / 240);
    const double query = TapQuerySeconds(s, 200);
    const double n = static_cast<double>(frames);
    const double physics = s.split.seconds[kPhysics] / n;
    const double navigation = s.split.seconds[kNavigation] / n + queriesPerFrame * query;
    const double rendering = (s.split.seconds[kRendering]) / n;
    const double frame = total / n;
    const double logic = frame - physics - navigation - rendering;
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["logic_ms"] = logic * 1e3;
    state.counters["physics_ms"] = physics * 1e3;
    state.counters["navigation_ms"] = navigation * 1e3;
    state.counters["rendering_ms"] = rendering * 1e3;
    state.counters["logic_physics_nav_pct"] = 100 * (logic + physics + navigation) / frame;
    state.counters["walking"] = s.movement && s.movement->IsMoving ? 1 : 0;
    benchmark::DoNotOptimize(startFrame);
}
BENCHMARK(GameFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void RenderOnly(benchmark::State& state) {
    GameScene& s = Scene();
    for (auto _ : state) {
        const auto start = Clock::now();
        s.window->renderSystem().Render(*s.world);
        s.ui->Render(*s.world);
        s.window->EndFrame(*s.world);
        Engine::Renderer::WaitForGpu();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(RenderOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void TapPathQuery(benchmark::State& state) {
    GameScene& s = Scene();
    for (auto _ : state) state.SetIterationTime(TapQuerySeconds(s, 1));
}
BENCHMARK(TapPathQuery)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
