// The whole frame of the game scene in the program's world (its module list:
// sound, localization and remote settings included), drawn through a real
// window (SDL's offscreen driver unless SDL_VIDEODRIVER names another, e.g. x11
// under xvfb-run), while the mother walks to a held finger (paths every
// 0.25 s), the values drain and the HUD draws. Each frame is split by where its
// time goes, with a marker after each of the program's systems:
//
//   physics     the collision world's physics steps (bodies synced, triggers)
//   navigation  the mesh following the scene, plus the path queries the walk
//               asks for (counted per frame, each costed by TapPathQuery below)
//   scene       the render system: gathering, skeletons, the renderer's passes
//   ui          the UI renderer
//   sound       the sound engine's system (events, emitters, voices)
//   present     the modules' end of the frame: presenting, the sound mixed
//               offline as a headless run mixes it, waiting for the GPU
//   logic       everything else in the frame: components, routines, pointer
//               events, remote settings
//
// Baselines in the same run:
//   SideBySide  today's frame against the full-cost renderer (every saving
//               off, RendererOptions::FullCost, and the ground casting
//               shadows as it did before) in alternating blocks of frames,
//               so the machine's load falls on both alike
//   PassSplit   the same three-way alternation with each pass waited for:
//               the game now, the full-cost renderer, and the floor (GlFloor:
//               a plain GL loop with the game's draw and triangle counts and a
//               plain lit shader), per pass and as ratios
//   RenderOnly  the same world drawn without stepping it
//   TapPathQuery  the navigation work of one tap (camera ray cast and a
//               "Terrain" path across the meadow)
//   DriverAllocations  allocations per drawn frame (the GL driver's above all)
//               against the floor's with the same draws, the frame's without
//               shadow casters, and with one draw per instance (unbatched);
//               counted only when the run has the
//               allocation-counting preload (bench/support/allocation_preload.cpp):
//               LD_PRELOAD=build/bench/support/libqf_allocation_preload.so
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/game/gl_floor.h"
#include "bench/support/allocation_count.h"
#include "bench/support/program_world.h"
#include "bench/support/run_length.h"
#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_renderer.h"
#include "player/character_movement.h"

namespace {

using Clock = std::chrono::steady_clock;

enum Part { kNoPart = -1, kPhysics, kNavigation, kOther, kScene, kUi, kSound, kParts };

/// Time between consecutive markers of the same frame moment, summed per part.
struct Split {
    std::array<double, kParts> seconds{};
    std::array<Clock::time_point, 3> last{};  ///< Per moment: fixed step, pre-update, render.
    Clock::time_point renderEnd;              ///< When the last system drew.
    double present = 0;                       ///< Seconds from then until the frame was on screen.
};

/// Registered after a system: the time since the marker before it, in the same
/// moment of the frame, is that system's part.
class Marker final : public Engine::System {
public:
    Marker(Split& s, Part p) : split(s), part(p) {}
    void FixedStep(Engine::World&) override { Mark(0); }
    void BeforeFrame(Engine::World&) override { Mark(1); }
    void Render(Engine::World&) override {
        Mark(2);
        if (closesFrame) split.renderEnd = Clock::now();
    }
    bool closesFrame = false;  ///< The last marker: the frame's drawing ends here.

private:
    void Mark(int moment) {
        const auto now = Clock::now();
        if (part != kNoPart) split.seconds[static_cast<std::size_t>(part)] += std::chrono::duration<double>(now - split.last[static_cast<std::size_t>(moment)]).count();
        split.last[static_cast<std::size_t>(moment)] = now;
    }
    Split& split;
    Part part;
};

/// Where a system of the program's frame is counted.
Part PartOf(Engine::System& system) {
    if (dynamic_cast<Engine::Physics::PhysicsWorld*>(&system)) return kPhysics;
    if (dynamic_cast<Engine::NavMesh*>(&system)) return kNavigation;
    if (dynamic_cast<Engine::RenderSystem*>(&system)) return kScene;
    if (dynamic_cast<Engine::UI::UIRenderer*>(&system)) return kUi;
    if (dynamic_cast<Engine::Audio::SoundEngine*>(&system)) return kSound;
    return kOther;
}

template <class T> T& Need(Engine::World& world) {
    T* system = world.GetSystem<T>();
    if (!system) throw std::logic_error("the program's modules made no system the benchmark times");
    return *system;
}

/// The game scene in the program's world, a marker after each of its systems.
struct GameScene {
    Split split;
    QuillfenBench::ProgramWorld program{"quillfen-bench-game"};
    Engine::World& world = program.world();
    std::vector<std::unique_ptr<Marker>> markers;
    Engine::Physics::PhysicsWorld& physics = Need<Engine::Physics::PhysicsWorld>(world);
    Engine::NavMesh& navigation = Need<Engine::NavMesh>(world);
    Engine::UI::UIRenderer& ui = Need<Engine::UI::UIRenderer>(world);
    Engine::RenderSystem& renderSystem = program.renderSystem();
    Quillfen::Player::CharacterMovement* movement = nullptr;
    Engine::MeshRenderer* ground = nullptr;
    long frame = 0;

    GameScene() {
        MarkSystems();
        world.LoadScene("Game");
        for (int i = 0; i < 30; ++i) Frame();
        movement = world.Find("PlayerController")->FindComponent<Quillfen::Player::CharacterMovement>();
        ground = world.Find("Ground")->FindComponent<Engine::MeshRenderer>();
    }

    /// The program's systems again in their order, with a marker before the first and after each.
    void MarkSystems() {
        const std::vector<Engine::System*> order = world.Systems();
        for (Engine::System* system : order) world.RemoveSystem(*system);
        markers.push_back(std::make_unique<Marker>(split, kNoPart));
        world.AddSystem(*markers.back());
        for (Engine::System* system : order) {
            world.AddSystem(*system);
            markers.push_back(std::make_unique<Marker>(split, PartOf(*system)));
            world.AddSystem(*markers.back());
        }
        markers.back()->closesFrame = true;
    }

    /// The finger is held on the ground, moving between two spots every four seconds.
    void Touch() {
        Engine::InputState& input = world.input();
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
        program.BeginFrame();
        Touch();
        world.Step(QuillfenBench::ProgramWorld::kFrameSeconds);
        program.EndFrame();
        const auto end = Clock::now();
        split.present += std::chrono::duration<double>(end - split.renderEnd).count();
        ++frame;
        return std::chrono::duration<double>(end - start).count();
    }
};

/// Shows what was drawn and waits for it, with none of the program's other ends of frame (a plain loop's present).
void PresentOnly() {
    SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
    Engine::Renderer::WaitForGpu();
}

GameScene& Scene() {
    static GameScene scene;
    return scene;
}

/// What one tap asks of physics and navigation: the camera ray and a Terrain path across the meadow.
double TapQuerySeconds(GameScene& s, int repeats) {
    auto* camera = Engine::Camera::Main(s.world);
    const Engine::Vector3 from = s.world.Find("PlayerController")->placement().position();
    const int terrain = 1 << s.navigation.GetAreaFromName("Terrain");
    Engine::NavMeshPath path;
    const auto start = Clock::now();
    for (int i = 0; i < repeats; ++i) {
        Engine::Physics::RayHit hit;
        const Engine::Vector2 at = i % 2 ? Engine::Vector2{480, 500} : Engine::Vector2{820, 260};
        if (s.physics.Raycast(camera->RayThroughScreen(at), std::numeric_limits<float>::infinity(),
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
    const double scene = s.split.seconds[kScene] / n, ui = s.split.seconds[kUi] / n, present = s.split.present / n;
    const double sound = s.split.seconds[kSound] / n;
    const double frame = total / n;
    const double logic = frame - physics - navigation - scene - ui - sound - present;
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["fps"] = 1 / frame;
    state.counters["logic_ms"] = logic * 1e3;
    state.counters["physics_ms"] = physics * 1e3;
    state.counters["navigation_ms"] = navigation * 1e3;
    state.counters["scene_ms"] = scene * 1e3;
    state.counters["ui_ms"] = ui * 1e3;
    state.counters["sound_ms"] = sound * 1e3;
    state.counters["present_ms"] = present * 1e3;
    // The skeletons' poses are rebuilt inside the scene's time.
    state.counters["logic_physics_nav_pct"] = 100 * (logic + physics + navigation) / frame;
    state.counters["draw_calls"] = s.renderSystem.stats().drawCalls;
    state.counters["triangles"] = s.renderSystem.stats().triangles;
    state.counters["walking"] = s.movement && s.movement->IsMoving ? 1 : 0;
    benchmark::DoNotOptimize(startFrame);
}
BENCHMARK(GameFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(QuillfenBench::SteadySeconds(3.0));

/// What a side-by-side run compares, frame by frame in alternating blocks.
enum Mode { kNow, kFullCost, kFloor, kModes };
const char* const kModeNames[kModes] = {"now", "fullcost", "floor"};

/// Frames of one block; one more runs before them after each switch and is
/// not counted (the switch re-creates the shadow map and colour target).
constexpr int kBlock = 4;

/// Sums over the counted frames of one mode.
struct ModeSums {
    long frames = 0;
    double frame = 0;    ///< Seconds of whole frames.
    double drawing = 0;  ///< Seconds of the frames' drawing: scene, UI and present (the floor's whole frame).
    std::array<double, Engine::kRenderPassCount> passMs{};  ///< With timed passes (the floor: depth as Shadows, lit as Opaque).
    double uiMs = 0, presentMs = 0;
    Engine::Renderer::Stats last;  ///< Counts of the mode's last frame.
};

struct SideBySideRun {
    std::array<ModeSums, kModes> sums;
    std::unique_ptr<QuillfenBench::GlFloor> floor;

    /// One block of `mode` frames; `timed` waits for each pass.
    void Block(GameScene& s, Mode mode, bool timed) {
        Engine::Renderer& renderer = s.renderSystem.renderer();
        renderer.options = mode == kFullCost ? Engine::RendererOptions::FullCost() : Engine::RendererOptions{};
        renderer.options.timePasses = timed;
        // The ground cast shadows before the renderer's savings; the full cost includes it.
        s.ground->CastShadows = mode == kFullCost;
        ModeSums& m = sums[mode];
        if (mode == kFloor && !floor) {
            // The floor draws what the game drew in its last frame, in as many calls.
            const Engine::Renderer::Stats& now = sums[kNow].last;
            QuillfenBench::FloorCounts counts;
            counts.shadowDraws = now.of(Engine::RenderPass::Shadows).drawCalls;
            counts.shadowTriangles = now.of(Engine::RenderPass::Shadows).triangles;
            counts.litDraws = now.of(Engine::RenderPass::Opaque).drawCalls + now.of(Engine::RenderPass::Transparent).drawCalls;
            counts.litTriangles = now.of(Engine::RenderPass::Opaque).triangles + now.of(Engine::RenderPass::Transparent).triangles;
            counts.shadowMapSize = 1024;
            floor = std::make_unique<QuillfenBench::GlFloor>(counts);
        }
        for (int i = 0; i <= kBlock; ++i) {
            const bool counted = i > 0;
            if (mode == kFloor) {
                QuillfenBench::FloorTimes times;
                const auto start = Clock::now();
                floor->Draw(Engine::Screen::width(), Engine::Screen::height(), timed, times);
                PresentOnly();
                const double t = std::chrono::duration<double>(Clock::now() - start).count();
                if (!counted) continue;
                ++m.frames;
                m.frame += t;
                m.drawing += t;
                m.passMs[static_cast<std::size_t>(Engine::RenderPass::Shadows)] += times.depth;
                m.passMs[static_cast<std::size_t>(Engine::RenderPass::Opaque)] += times.lit;
                m.presentMs += t * 1e3 - times.depth - times.lit;
                continue;
            }
            const Split before = s.split;
            const double t = s.Frame();
            if (!counted) continue;
            const double scene = s.split.seconds[kScene] - before.seconds[kScene];
            const double ui = s.split.seconds[kUi] - before.seconds[kUi];
            const double present = s.split.present - before.present;
            ++m.frames;
            m.frame += t;
            m.drawing += scene + ui + present;
            m.uiMs += ui * 1e3;
            m.presentMs += present * 1e3;
            m.last = renderer.stats();
            for (std::size_t p = 0; p < m.passMs.size(); ++p) m.passMs[p] += m.last.passes[p].milliseconds;
        }
        renderer.options = {};
        s.ground->CastShadows = false;
    }
};

/// The median of `values` (reordered); 0 for none.
double Median(std::vector<double>& values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

/// Drawing seconds per frame of `mode` between two snapshots of the sums.
double DrawingPerFrame(const SideBySideRun& run, const std::array<ModeSums, kModes>& before, Mode mode) {
    const ModeSums& now = run.sums[mode];
    return (now.drawing - before[mode].drawing) / static_cast<double>(now.frames - before[mode].frames);
}

void SideBySide(benchmark::State& state) {
    GameScene& s = Scene();
    SideBySideRun run;
    // Each iteration's own ratio as well as the whole run's: the machine's
    // load drifts, and neighbouring blocks share the same moment of it.
    std::vector<double> speedups;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto before = run.sums;
        run.Block(s, kNow, false);
        run.Block(s, kFullCost, false);
        speedups.push_back(DrawingPerFrame(run, before, kFullCost) / DrawingPerFrame(run, before, kNow));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["speedup_drawing_median_block"] = Median(speedups);
    const ModeSums& now = run.sums[kNow];
    const ModeSums& full = run.sums[kFullCost];
    const auto ms = [](double seconds, long frames) { return seconds * 1e3 / static_cast<double>(frames); };
    state.counters["now_frame_ms"] = ms(now.frame, now.frames);
    state.counters["fullcost_frame_ms"] = ms(full.frame, full.frames);
    state.counters["now_drawing_ms"] = ms(now.drawing, now.frames);
    state.counters["fullcost_drawing_ms"] = ms(full.drawing, full.frames);
    state.counters["speedup_frame"] = (full.frame / full.frames) / (now.frame / now.frames);
    state.counters["speedup_drawing"] = (full.drawing / full.frames) / (now.drawing / now.frames);
    state.counters["now_draws"] = now.last.drawCalls;
    state.counters["fullcost_draws"] = full.last.drawCalls;
    state.counters["now_triangles"] = now.last.triangles;
    state.counters["fullcost_triangles"] = full.last.triangles;
}
BENCHMARK(SideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(QuillfenBench::SteadySeconds(6.0));

void PassSplit(benchmark::State& state) {
    GameScene& s = Scene();
    SideBySideRun run;
    std::vector<double> floorRatios;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto before = run.sums;
        run.Block(s, kNow, true);
        run.Block(s, kFullCost, true);
        run.Block(s, kFloor, true);
        floorRatios.push_back(DrawingPerFrame(run, before, kNow) / DrawingPerFrame(run, before, kFloor));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["floor_ratio_drawing_median_block"] = Median(floorRatios);
    const std::pair<Engine::RenderPass, const char*> passes[] = {
        {Engine::RenderPass::Shadows, "shadows"}, {Engine::RenderPass::Opaque, "opaque"},
        {Engine::RenderPass::Sky, "sky"},         {Engine::RenderPass::Lines, "lines"},
        {Engine::RenderPass::Transparent, "transparent"}, {Engine::RenderPass::Post, "post"}};
    for (int mode = 0; mode < kModes; ++mode) {
        const ModeSums& m = run.sums[static_cast<std::size_t>(mode)];
        const double n = static_cast<double>(m.frames);
        const std::string name = kModeNames[mode];
        for (const auto& [pass, passName] : passes)
            if (mode != kFloor) {
                state.counters[name + "_" + passName + "_ms"] = m.passMs[static_cast<std::size_t>(pass)] / n;
                state.counters[name + "_" + passName + "_draws"] = m.last.of(pass).drawCalls;
                state.counters[name + "_" + passName + "_triangles"] = m.last.of(pass).triangles;
            } else if (pass == Engine::RenderPass::Shadows || pass == Engine::RenderPass::Opaque) {
                state.counters[name + "_" + passName + "_ms"] = m.passMs[static_cast<std::size_t>(pass)] / n;
            }
        if (mode != kFloor) state.counters[name + "_ui_ms"] = m.uiMs / n;
        state.counters[name + "_present_ms"] = m.presentMs / n;
        state.counters[name + "_drawing_ms"] = m.drawing * 1e3 / n;
    }
    const ModeSums& now = run.sums[kNow];
    const ModeSums& floor = run.sums[kFloor];
    const auto pass = [](const ModeSums& m, Engine::RenderPass p) {
        return m.passMs[static_cast<std::size_t>(p)] / static_cast<double>(m.frames);
    };
    state.counters["floor_ratio_drawing"] = (now.drawing / now.frames) / (floor.drawing / floor.frames);
    state.counters["floor_ratio_shadows"] = pass(now, Engine::RenderPass::Shadows) / pass(floor, Engine::RenderPass::Shadows);
    state.counters["floor_ratio_opaque"] = pass(now, Engine::RenderPass::Opaque) / pass(floor, Engine::RenderPass::Opaque);
}
BENCHMARK(PassSplit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(QuillfenBench::SteadySeconds(6.0));

void RenderOnly(benchmark::State& state) {
    GameScene& s = Scene();
    for (auto _ : state) {
        const auto start = Clock::now();
        s.renderSystem.Render(s.world);
        s.ui.Render(s.world);
        PresentOnly();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(RenderOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(QuillfenBench::SteadySeconds(2.0));

void TapPathQuery(benchmark::State& state) {
    GameScene& s = Scene();
    for (auto _ : state) state.SetIterationTime(TapQuerySeconds(s, 1));
}
BENCHMARK(TapPathQuery)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Allocations per frame of `frames` frames drawn by `draw`.
template <class Draw> QuillfenBench::AllocationCount AllocationsPerFrame(int frames, Draw draw) {
    draw();  // a frame after any switch settles its buffers first
    const QuillfenBench::AllocationCount before = *QuillfenBench::AllocationsSoFar();
    for (int i = 0; i < frames; ++i) draw();
    const QuillfenBench::AllocationCount after = *QuillfenBench::AllocationsSoFar();
    return {(after.blocks - before.blocks) / static_cast<std::uint64_t>(frames), (after.bytes - before.bytes) / static_cast<std::uint64_t>(frames)};
}

/// Every shadow caster of the scene switched on or off.
void CastShadows(GameScene& s, bool on) {
    std::vector<Engine::MeshRenderer*> meshes;
    std::vector<Engine::SkinnedMeshRenderer*> skins;
    s.world.FindAll(meshes);
    s.world.FindAll(skins);
    static std::vector<bool> authored;  // what each caster was before the first switch off
    if (authored.empty())
        for (auto* m : meshes) authored.push_back(m->CastShadows);
    for (std::size_t i = 0; i < meshes.size(); ++i) meshes[i]->CastShadows = on && i < authored.size() && authored[i];
    for (auto* k : skins) k->CastShadows = on;
}

void DriverAllocations(benchmark::State& state) {
    if (!QuillfenBench::AllocationsSoFar()) {  // nothing to count with, which is no fault of the frame
        for (auto _ : state) {
        }
        state.SetLabel("not counted: run with LD_PRELOAD=build/bench/support/libqf_allocation_preload.so");
        return;
    }
    GameScene& s = Scene();
    const auto drawn = [&] {
        s.renderSystem.Render(s.world);
        s.ui.Render(s.world);
        PresentOnly();
    };
    const Engine::Renderer::Stats& last = s.renderSystem.renderer().stats();
    drawn();
    QuillfenBench::FloorCounts counts;
    counts.shadowDraws = last.of(Engine::RenderPass::Shadows).drawCalls;
    counts.shadowTriangles = last.of(Engine::RenderPass::Shadows).triangles;
    counts.litDraws = last.of(Engine::RenderPass::Opaque).drawCalls + last.of(Engine::RenderPass::Transparent).drawCalls;
    counts.litTriangles = last.of(Engine::RenderPass::Opaque).triangles + last.of(Engine::RenderPass::Transparent).triangles;
    QuillfenBench::GlFloor floor(counts);
    const auto floorFrame = [&] {
        QuillfenBench::FloorTimes times;
        floor.Draw(Engine::Screen::width(), Engine::Screen::height(), false, times);
        PresentOnly();
    };
    QuillfenBench::AllocationCount game, unshadowed, plain;
    const int frames = 20;
    for (auto _ : state) {
        game = AllocationsPerFrame(frames, drawn);
        CastShadows(s, false);
        unshadowed = AllocationsPerFrame(frames, drawn);
        CastShadows(s, true);
        plain = AllocationsPerFrame(frames, floorFrame);
    }
    // The same instances as one draw each: the driver's count follows the
    // instances drawn, not the draw calls.
    s.renderSystem.renderer().options.batching = false;
    const QuillfenBench::AllocationCount unbatched = AllocationsPerFrame(frames, drawn);
    const int unbatchedShadowDraws = last.of(Engine::RenderPass::Shadows).drawCalls;
    s.renderSystem.renderer().options.batching = true;
    state.counters["game_blocks"] = static_cast<double>(game.blocks);
    state.counters["game_MB"] = static_cast<double>(game.bytes) / 1e6;
    state.counters["unshadowed_blocks"] = static_cast<double>(unshadowed.blocks);
    state.counters["unshadowed_MB"] = static_cast<double>(unshadowed.bytes) / 1e6;
    state.counters["floor_blocks"] = static_cast<double>(plain.blocks);
    state.counters["floor_MB"] = static_cast<double>(plain.bytes) / 1e6;
    state.counters["ratio_blocks"] = static_cast<double>(game.blocks) / static_cast<double>(std::max<std::uint64_t>(1, plain.blocks));
    state.counters["unbatched_blocks"] = static_cast<double>(unbatched.blocks);
    state.counters["unbatched_shadow_draws"] = unbatchedShadowDraws;
    state.counters["shadow_draws"] = counts.shadowDraws;
    state.counters["lit_draws"] = counts.litDraws;
}
BENCHMARK(DriverAllocations)->Iterations(QuillfenBench::SteadyIterations(3))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
