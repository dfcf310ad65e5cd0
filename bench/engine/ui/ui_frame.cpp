// The user interface's cost per frame on a game-like screen (survival gauges,
// a bag of slot buttons with icons and counts, a dialogue line with markup),
// each measured against the least work that gives the same output in the same
// run:
//   BuildMesh        layout + walk + triangles, against copying the finished triangles
//   TypewriterLine   a dialogue line whose markup changes every frame (parse, shape,
//                    wrap), against parsing it alone
//   PointerFrame     the event system following a dragged finger over the screen,
//                    against testing the same rectangles in a plain array
//   DrawFrame        the UI renderer's CPU time per frame, with the time the GL
//                    driver then needs to finish it reported beside it (gpu_ms)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_mesh.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSlots = 24;

const char* const kLine = "Mor, se! Der er <alpha=#80>æbler</color> i træet ved åen, og <color=#FFD080>vandet</color> er klart.";

/// The screen: six radial gauges, a bag row of slot buttons (icon and count
/// each), a dialogue box with one line.
struct Hud {
    std::unique_ptr<World> world = UITest::MakeWorld(kWidth, kHeight);
    Canvas& canvas = UITest::MakeCanvas(*world);
    Text* line = nullptr;
    std::vector<LayoutBox*> rects;

    Hud() {
        GameObject& root = *canvas.entity();
        auto image = [&](GameObject& parent, const char* name, Vector2 at, Vector2 size) -> Image& {
            LayoutBox& rt = UITest::MakeWidget(*world, parent, name, at, size);
            rects.push_back(&rt);
            return rt.entity()->AddComponent<Image>();
        };
        auto disc = world->assets().Load<Sprite>("assets/ui/Disc.png");
        for (int i = 0; i < 6; ++i) {
            Image& g = image(root, "Gauge", {20.0f + 70.0f * static_cast<float>(i), 640}, {60, 60});
            g.sprite = disc;
            g.imageType = ImageType::Filled;
            g.SetFillAmount(0.15f * static_cast<float>(i + 1));
        }
        for (int i = 0; i < kSlots; ++i) {
            Image& slot = image(root, "Slot", {20.0f + 50.0f * static_cast<float>(i), 20}, {46, 46});
            slot.entity()->AddComponent<Button>();
            image(*slot.entity(), "Icon", {4, 4}, {38, 38}).sprite = disc;
            LayoutBox& count = UITest::MakeWidget(*world, *slot.entity(), "Count", {24, 0}, {22, 18});
            count.entity()->AddComponent<Text>().text = std::to_string(i + 1);
            count.entity()->FindComponent<Text>()->fontSize = 14;
        }
        Image& box = image(root, "Dialogue", {200, 120}, {880, 120});
        box.color = {0, 0, 0, 0.6f};
        LayoutBox& text = UITest::MakeWidget(*world, *box.entity(), "Line", {16, 16}, {848, 88});
        line = &text.entity()->AddComponent<Text>();
        line->text = kLine;
        line->fontSize = 28;
    }
};

void BaselineCopyTriangles(benchmark::State& state) {
    Hud hud;
    UIMesh built, copy;
    hud.canvas.UpdateLayout();
    BuildCanvasMesh(hud.canvas, built);
    for (auto _ : state) {
        copy.Clear();
        copy.vertices.insert(copy.vertices.end(), built.vertices.begin(), built.vertices.end());
        copy.batches.insert(copy.batches.end(), built.batches.begin(), built.batches.end());
        benchmark::DoNotOptimize(copy.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(built.vertices.size());
}
BENCHMARK(BaselineCopyTriangles);

void BuildMesh(benchmark::State& state) {
    Hud hud;
    UIMesh mesh;
    for (auto _ : state) {
        mesh.Clear();
        hud.canvas.UpdateLayout();
        BuildCanvasMesh(hud.canvas, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
    state.counters["batches"] = static_cast<double>(mesh.batches.size());
}
BENCHMARK(BuildMesh);

/// The typewriter's line: a different opacity of the last word every frame.
std::string LineAt(int frame) {
    static const char hex[] = "0123456789ABCDEF";
    std::string s = "Mor, se! Der er æbler i træet ved åen, og vandet er <alpha=#";
    s += hex[(frame / 16) % 16];
    s += hex[frame % 16];
    s += ">klart.</color>";
    return s;
}

void BaselineParseLine(benchmark::State& state) {
    RichText parsed;
    std::vector<std::string> lines;
    for (int i = 0; i < 256; ++i) lines.push_back(LineAt(i));
    int frame = 0;
    for (auto _ : state) {
        ParseRichText(lines[static_cast<std::size_t>(frame++ & 255)], {1, 1, 1, 1}, parsed);
        benchmark::DoNotOptimize(parsed.runs.data());
    }
}
BENCHMARK(BaselineParseLine);

void TypewriterLine(benchmark::State& state) {
    Hud hud;
    hud.canvas.UpdateLayout();
    std::vector<std::string> lines;
    for (int i = 0; i < 256; ++i) lines.push_back(LineAt(i));
    int frame = 0;
    for (auto _ : state) {
        hud.line->text = lines[static_cast<std::size_t>(frame++ & 255)];
        benchmark::DoNotOptimize(hud.line->Layout(1).lines);
    }
}
BENCHMARK(TypewriterLine);

/// A finger dragged to and fro along the bag row.
Vector2 FingerAt(int frame) { return {20.0f + static_cast<float>((frame * 7) % 1200), 40}; }

void BaselineRectangleTests(benchmark::State& state) {
    Hud hud;
    hud.canvas.UpdateLayout();
    std::vector<Rect> screenRects;
    for (LayoutBox* rt : hud.rects) {
        const auto c = rt->WorldCorners();
        screenRects.push_back({{c[0].x, c[0].y}, {c[2].x - c[0].x, c[2].y - c[0].y}});
    }
    int frame = 0, hits = 0;
    for (auto _ : state) {
        const Vector2 p = FingerAt(frame++);
        for (auto it = screenRects.rbegin(); it != screenRects.rend(); ++it)
            if (it->Contains(p)) {
                ++hits;
                break;
            }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BaselineRectangleTests);

void PointerFrame(benchmark::State& state) {
    Hud hud;
    PointerRouter events;
    int frame = 0;
    UITest::Touch(*hud.world, 0, FingerAt(0), TouchPhase::Began);
    events.BeforeFrame(*hud.world);
    for (auto _ : state) {
        UITest::Touch(*hud.world, 0, FingerAt(++frame), TouchPhase::Moved);
        events.BeforeFrame(*hud.world); // lays out and follows the finger
    }
}
BENCHMARK(PointerFrame);

void DrawFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Platform::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.pace = false;
    settings.vsync = false;
    Platform::Window window(settings);
    Hud hud;
    UIRenderer renderer;
    renderer.Render(*hud.world);  // glyphs made and uploaded
    Renderer::WaitForGpu();
    double cpu = 0, gpu = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        renderer.Render(*hud.world);
        const auto t1 = std::chrono::steady_clock::now();
        Renderer::WaitForGpu();
        const auto t2 = std::chrono::steady_clock::now();
        cpu += std::chrono::duration<double, std::milli>(t1 - t0).count();
        gpu += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu / n;
    state.counters["gpu_ms"] = gpu / n;
}
BENCHMARK(DrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
