#include "tests/engine/ui/ui_test_world.h"

#include "engine/reflect/describe.h"
#include "engine/render/register_types.h"
#include "engine/render/screen.h"
#include "engine/ui/register_types.h"

using namespace Engine;

namespace UITest {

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

std::string PointerLog::Who() const { return label.empty() ? gameObject()->Name() : label; }

void PointerLog::Note(const char* what, PointerEventData& d) {
    Lines().push_back(Who() + "." + what + (d.used ? " (used)" : ""));
    Last() = d;
    if (markUsed) d.used = true;
}

UI::Canvas& MakeCanvas(World& world, const std::string& name, int sortingOrder) {
    GameObject& o = world.CreateGameObject(name);
    o.AddComponent<UI::RectTransform>();
    auto& canvas = o.AddComponent<UI::Canvas>();
    canvas.uiScaleMode = UI::CanvasScaleMode::ConstantPixelSize;
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

UI::RectTransform& MakeWidget(World& world, GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& o = world.CreateGameObject(name);
    o.transform().SetParent(&parent.transform(), false);
    auto& rt = o.AddComponent<UI::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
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
