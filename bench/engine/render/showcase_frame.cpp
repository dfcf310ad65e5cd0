// A frame of the showcase scene with extra primitives: the CPU time the render
// system's thread spends per frame (gathering, sorting, culling and issuing the
// GL calls; RenderSystem::Render, measured as thread CPU time, so waits for the
// driver do not count) against the time the GL driver takes for the same frame
// (a GL timer query around it, and the wall time until glFinish returns). The
// scene without the extra primitives runs as the baseline.
//
//   SDL_VIDEODRIVER=offscreen bench_engine_render
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "bench/support/run_length.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/reflect/type_info.h"
#include "engine/render/camera.h"
#include "engine/render/gl_api.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_types.h"
#include "engine/render/render_system.h"
#include "engine/ui/register_types.h"

namespace Engine {
namespace {

struct Setup {
    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<TypeRegistry> types;
    std::unique_ptr<World> world;
    std::unique_ptr<RenderSystem> renderer;
    std::vector<std::shared_ptr<Material>> materials;

    explicit Setup(int extra) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Platform::WindowSettings s;
        s.pace = false;
        window = std::make_unique<Platform::Window>(s);
        types = std::make_unique<TypeRegistry>();
        RegisterRenderTypes(*types);
        RegisterUITypes(*types);
        world = std::make_unique<World>(*types, std::filesystem::path(QF_SOURCE_DIR) / "content");
        RegisterRenderLoaders(world->assets());
        RegisterUILoaders(world->assets());
        renderer = std::make_unique<RenderSystem>();
        world->AddSystem(*renderer);
        world->LoadScene("Showcase");
        const Color colours[] = {{0.6f, 0.3f, 0.2f, 1}, {0.2f, 0.4f, 0.6f, 1}, {0.5f, 0.5f, 0.45f, 1}, {0.8f, 0.7f, 0.2f, 1}};
        for (const Color& c : colours) {
            materials.push_back(std::make_shared<Material>());
            materials.back()->Color = c;
        }
        const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                       PrimitiveType::Cylinder, PrimitiveType::Cone};
        Random& random = world->random();
        for (int i = 0; i < extra; ++i) {
            GameObject& o = world->CreateGameObject("Extra");
            o.placement().SetPosition({random.Range(-20.0f, 20.0f), random.Range(0.2f, 3.0f), random.Range(0.0f, 40.0f)});
            o.placement().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
            o.placement().localScale = Vector3(random.Range(0.2f, 0.6f));
            MeshRenderer& r = o.AddComponent<MeshRenderer>();
            r.Primitive = kinds[i % 5];
            r.Material = Ref<Material>(materials[static_cast<std::size_t>(i) % materials.size()]);
        }
        for (int i = 0; i < 3; ++i) Frame();
    }
    ~Setup() {
        world.reset();
        renderer.reset();
    }
    void Frame() {
        renderer->Render(*world);
        glFinish();
    }
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_ShowcaseFrame(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)));
    GLuint query = 0;
    glGenQueries(1, &query);
    double cpu = 0, wall = 0, gpu = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        double c0 = ThreadCpuMs();
        glBeginQuery(GL_TIME_ELAPSED, query);
        setup.renderer->Render(*setup.world);
        glEndQuery(GL_TIME_ELAPSED);
        double c1 = ThreadCpuMs();
        glFinish();
        auto t1 = std::chrono::steady_clock::now();
        GLuint64 elapsed = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &elapsed);
        cpu += c1 - c0;
        wall += std::chrono::duration<double, std::milli>(t1 - t0).count();
        gpu += static_cast<double>(elapsed) / 1e6;
    }
    glDeleteQueries(1, &query);
    const double n = static_cast<double>(state.iterations());
    state.counters["render_cpu_ms"] = cpu / n;       // the render system's thread
    state.counters["gpu_timer_ms"] = gpu / n;        // the driver's execution of the frame
    state.counters["frame_wall_ms"] = wall / n;      // Render until glFinish returns
    const Renderer::Stats& stats = setup.renderer->stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    // Per pass, so a change to one pass shows where its draws went.
    const std::pair<RenderPass, const char*> passes[] = {{RenderPass::Shadows, "shadows"},
                                                          {RenderPass::Opaque, "opaque"},
                                                          {RenderPass::Transparent, "transparent"}};
    for (const auto& [pass, name] : passes) {
        state.counters[std::string(name) + "_draws"] = stats.of(pass).drawCalls;
        state.counters[std::string(name) + "_triangles"] = stats.of(pass).triangles;
    }
}
// The render system's own share of the CPU time: gathering the components and
// building the draw list for the main camera, no GL calls.
void BM_CollectView(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)));
    const Camera& camera = *Camera::Main(*setup.world);
    std::size_t items = 0;
    for (auto _ : state) {
        const RenderList& list = setup.renderer->CollectView(*setup.world, camera);
        items = list.items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_CollectView)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ShowcaseFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(QuillfenBench::SteadySeconds(2.0));

}  // namespace
}  // namespace Engine

BENCHMARK_MAIN();
