/*
 * Builds the worlds, canvases, widgets and touches that the interface tests run on, and reads the
 * results back as pixels or logged pointer events. A test makes its world first, which also sets
 * the screen size and empties the event log, then hangs widgets below a canvas, sets a touch and
 * steps the world. The type registry, the logged lines and the last event are function-local
 * statics, so all worlds of the process share them.
 */
#include "tests/engine/ui/ui_test_world.h"

#include <algorithm>

#include "engine/platform/screen_capture.h"
#include "engine/reflect/describe.h"
#include "engine/render/register_types.h"
#include "engine/render/screen.h"
#include "engine/ui/register_types.h"
#include "tests/engine/render/gl_test_context.h"

using namespace Engine;

namespace UITest {

Platform::Window& GlWindow() { return Testing::OffscreenWindow(1280, 720); }

ScreenImage ScreenImage::Read() {
    ScreenImage image;
    Platform::ReadScreen(image.width, image.height, image.rgba);
    return image;
}

Rgb ScreenImage::At(int x, int y) const {
    // Points off the screen read the nearest edge pixel. The image must hold at least one pixel,
    // as std::clamp needs a lower bound no higher than the upper.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Four bytes per pixel, row after row: with width 1280, pixel (2, 1) starts at byte (1280 + 2)
    // * 4 = 5128.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}

Rgb ScreenImage::Brightest(Vector2 lo, Vector2 hi, Vector2* where) const {
    Rgb best{0, 0, 0};
    // Starting at -1 lets even a black pixel win, so `where` is set for any range that is not
    // empty. An empty range returns black and leaves `where` alone; on a tie the first pixel found
    // stays.
    int bestSum = -1;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
        for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
            const Rgb p = At(x, y);
            if (p.r + p.g + p.b > bestSum) {
                bestSum = p.r + p.g + p.b;
                best = p;
                if (where) *where = {static_cast<float>(x), static_cast<float>(y)};
            }
        }
    return best;
}

const TypeRegistry& Types() {
    static TypeRegistry* registry = [] {
        auto* r = new TypeRegistry();
        RegisterRenderTypes(*r);
        RegisterUITypes(*r);
        Register<PointerLog>(*r, "Test.UI.PointerLog");
        return r;
    }();
    return *registry;
}

std::unique_ptr<World> MakeWorld(int width, int height) {
    Screen::SetSize(width, height);
    auto world = std::make_unique<World>(Types(), std::filesystem::path(QF_SOURCE_DIR) / "content");
    RegisterRenderLoaders(world->assets());
    RegisterUILoaders(world->assets());
    PointerLog::Lines().clear();
    return world;
}

void PointerLog::Describe(TypeBuilder<PointerLog>& t) {
    t.Base<Component>();
    t.Field("label", &PointerLog::label);
    t.Field("markUsed", &PointerLog::markUsed);
    t.Method("Clicked", &PointerLog::Clicked);
}

std::vector<std::string>& PointerLog::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

PointerEventData& PointerLog::Last() {
    static PointerEventData last;
    return last;
}

std::string PointerLog::Who() const { return label.empty() ? entity()->Name() : label; }

void PointerLog::Note(const char* what, PointerEventData& d) {
    // The line and the copy in Last() are both made before markUsed acts, so "(used)" means that
    // an earlier receiver had used the event, not this one.
    Lines().push_back(Who() + "." + what + (d.used ? " (used)" : ""));
    Last() = d;
    if (markUsed) d.used = true;
}

UI::Canvas& MakeCanvas(World& world, const std::string& name, int sortingOrder) {
    GameObject& o = world.CreateGameObject(name);
    o.AddComponent<UI::LayoutBox>();
    auto& canvas = o.AddComponent<UI::Canvas>();
    canvas.uiScaleMode = UI::CanvasScaleMode::ConstantPixelSize;
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

UI::LayoutBox& MakeWidget(World& world, GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& o = world.CreateGameObject(name);
    o.placement().SetParent(&parent.placement(), false);
    auto& rt = o.AddComponent<UI::LayoutBox>();
    // With both anchors at one point, `size` is the full size. Setting anchorHigh to {1, 1}
    // afterwards, with size {0, 0}, makes the widget cover its parent.
    rt.anchorLow = rt.anchorHigh = rt.pivot = {0, 0};
    rt.sizeOffset = size;
    rt.pivotOffset = position;
    return rt;
}

void Touch(World& world, int finger, Vector2 position, TouchPhase phase, bool newFrame) {
    InputState& input = world.input();
    if (newFrame) input.BeginFrame();
    Engine::Touch t;
    t.fingerId = finger;
    t.position = position;
    t.phase = phase;
    input.SetTouch(t);
}

}  // namespace UITest
