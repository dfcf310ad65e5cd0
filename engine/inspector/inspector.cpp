#include "engine/inspector/inspector.h"

#include <imgui.h>

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/inspector/imgui_renderer.h"
#include "engine/inspector/inspector_window.h"
#include "engine/inspector/sound_call_log.h"
#include "engine/render/screen.h"

namespace Engine {

struct Inspector::Gui {
    explicit Gui(World& w) : context(ImGui::CreateContext()), world(w), soundCalls(w) {
        ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
        ImGui::StyleColorsDark();
        renderer = std::make_unique<ImGuiRenderer>();
    }
    ~Gui() {
        Listen(false);
        renderer.reset();
        ImGui::DestroyContext(context);
    }
    /// The sound engine's calls are recorded only while the window is open.
    void Listen(bool on) {
        if (auto* sound = world.GetSystem<Audio::SoundEngine>()) sound->SetObserver(on ? &soundCalls : nullptr);
        window.ShowSoundCalls(on ? &soundCalls : nullptr);
    }

    ImGuiContext* context;
    World& world;
    std::unique_ptr<ImGuiRenderer> renderer;
    SoundCallLog soundCalls;
    InspectorWindow window;
};

Inspector::Inspector() = default;
Inspector::~Inspector() = default;

namespace {

/// Slots of io.KeysDown for the two editing keys typed text carries.
constexpr int kBackspaceSlot = 1, kEnterSlot = 2;

/// The frame's pointer, wheel, keys and text, in ImGui's terms (origin top-left).
void Feed(ImGuiIO& io, const InputState& input, float seconds) {
    io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    io.DeltaTime = seconds > 0 ? seconds : 1.0f / 60;
    io.KeyMap[ImGuiKey_Backspace] = kBackspaceSlot;
    io.KeyMap[ImGuiKey_Enter] = kEnterSlot;
    const Vector2 mouse = input.mousePosition();
    io.MousePos = ImVec2(mouse.x, io.DisplaySize.y - mouse.y);
    io.MouseDown[0] = false;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.fingerId != 0) continue;
        io.MousePos = ImVec2(t.position.x, io.DisplaySize.y - t.position.y);
        io.MouseDown[0] = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    io.MouseWheel = input.mouseScrollDelta().y;
    io.MouseWheelH = input.mouseScrollDelta().x;
    io.KeysDown[kBackspaceSlot] = io.KeysDown[kEnterSlot] = false;
    for (char c : input.inputString()) {
        if (c == '\b') io.KeysDown[kBackspaceSlot] = true;
        else if (c == '\n') io.KeysDown[kEnterSlot] = true;
        else io.AddInputCharacter(static_cast<unsigned char>(c));
    }
}

}  // namespace

void Inspector::Pick(World& world, const InputState& input) {
    const Camera* camera = Camera::Main(world);
    const auto* physics = world.GetSystem<Physics::PhysicsWorld>();
    if (!camera || !physics) return;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        Physics::RayHit hit;
        if (t.fingerId == 0 && t.phase == TouchPhase::Ended && physics->Raycast(*camera, t.position, hit) && hit.entity)
            gui->window.Select(*hit.entity);
    }
}

void Inspector::BeforeFrame(World& world) {
    InputState& input = world.input();
    if (input.GetKeyDown(Key::F11)) {
        shown = !shown;
        if (shown && !gui) gui = std::make_unique<Gui>(world);
        if (gui) gui->Listen(shown);
        if (shown) gui->window.FocusSearch();
        // The capture lasts into the next frames, so the game's pointer handling (which may
        // run before this) sees it; it is given back when the window closes.
        input.CapturePointer(shown);
    }
    if (!shown) return;
    ImGui::SetCurrentContext(gui->context);
    Feed(ImGui::GetIO(), input, world.time().realFrameSeconds());
    // While open, taps are the inspector's: on its window they work it, in the view they pick.
    const ImGuiIO& io = ImGui::GetIO();
    if (!io.WantCaptureMouse && !gui->window.Covers(io.MousePos.x, io.MousePos.y)) Pick(world, input);
}

void Inspector::Render(World& world) {
    if (!shown || !gui) return;
    ImGui::SetCurrentContext(gui->context);
    ImGui::NewFrame();
    gui->window.Draw(world);
    ImGui::Render();
    gui->renderer->Draw(*ImGui::GetDrawData());
}

}  // namespace Engine
