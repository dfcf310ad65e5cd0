/*
 * Runs the game's world inside the test process, one fixed step at a time, with input that the
 * test queues. The constructor picks the save directory, attaches the platform modules and loads
 * the scene; the destructor undoes this in reverse. Press, MoveFinger and Release only set pending
 * flags, which Frame turns into input before it steps the world and lets the modules end the
 * frame. Tap and Stroke run frames themselves, so game time passes during those calls.
 */
#include "tests/e2e/game_run.h"

#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "engine/reflect/type_info.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/layout_box.h"
#include "tests/support/game_types.h"

namespace QuillfenTest {

std::filesystem::path ShippedContent() { return std::filesystem::path(QF_SOURCE_DIR) / "content"; }

GameRun::GameRun(const std::filesystem::path& content, const std::string& scene,
                 const std::filesystem::path& dataDir,
                 const std::vector<Engine::ScreenshotRequest>& screenshots, const std::string& audioOut) {
    // Set before the world is built and the scene loaded, so whatever they read comes from this
    // run's directory; without a given one, the run's own temporary directory is used.
    Engine::SettingsStore::UseDataDirectory(dataDir.empty() ? data.path() : dataDir);
    Engine::AppOptions options;
    options.content = content.string();
    options.headless = true;
    options.dt = kFrameTime;
    options.screenshots = screenshots;
    options.audioOut = audioOut;
    Engine::AddPlatformModules(services);
    worldPtr = std::make_unique<Engine::World>(GameTypes(), content);
    for (const auto& factory : services.modules)
        if (auto module = factory(options)) {
            module->Attach(*worldPtr);
            modules.push_back(std::move(module));
        }
    worldPtr->LoadScene(scene);
}

GameRun::~GameRun() {
    // Modules detach last to first while the world still exists, and their objects outlive it,
    // going only after the world is destroyed.
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) (*it)->Detach(*worldPtr);
    worldPtr.reset();
    modules.clear();
}

Engine::GameObject& GameRun::Object(const std::string& name) {
    Engine::GameObject* o = worldPtr->Find(name);
    if (!o) {
        ADD_FAILURE() << "no active object '" << name << "'";
        // ADD_FAILURE does not stop the test, and there is no object to return a reference to, so
        // the throw ends it.
        throw std::runtime_error("no object " + name);
    }
    return *o;
}

std::string GameRun::SavedText(const std::string& save) const {
    return Engine::SettingsStore::Shared().GetString(save, "").value();
}

void GameRun::Frame() {
    Engine::InputState& input = worldPtr->input();
    input.BeginFrame();
    // One finger phase at most goes out per frame and all three flags are then cleared, so run a
    // frame between Press, MoveFinger and Release.
    if (pendingPress) {
        input.SetTouch({0, fingerAt, {0, 0}, Engine::TouchPhase::Began});
        fingerDown = true;
    } else if (pendingMove && fingerDown) {
        input.SetTouch({0, fingerAt, {0, 0}, Engine::TouchPhase::Moved});
    } else if (pendingRelease) {
        input.SetTouch({0, fingerAt, {0, 0}, Engine::TouchPhase::Ended});
        fingerDown = false;
    }
    pendingPress = pendingRelease = pendingMove = false;
    if (strokeUp != Engine::Key::None) input.SetKey(strokeUp, false);
    if (strokeDown != Engine::Key::None) input.SetKey(strokeDown, true);
    // The key pressed in this frame becomes the one to lift in the next, which is why Stroke runs
    // two frames.
    strokeUp = std::exchange(strokeDown, Engine::Key::None);
    worldPtr->Step(kFrameTime);
    for (auto& module : modules) module->EndFrame(*worldPtr);
}

void GameRun::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void GameRun::Press(Engine::Vector2 screen) {
    fingerAt = screen;
    pendingPress = true;
}

void GameRun::MoveFinger(Engine::Vector2 screen) {
    fingerAt = screen;
    pendingMove = true;
}

// Without a finger down or about to go down, this queues nothing.
void GameRun::Release() { pendingRelease = fingerDown || pendingPress; }

void GameRun::Stroke(Engine::Key key) {
    strokeDown = key;
    Frames(2);
}

// Takes three frames: Began in the first, held through the second, Ended in the third.
void GameRun::Tap(Engine::Vector2 screen) {
    Press(screen);
    Frames(2);
    Release();
    Frame();
}

Engine::Vector2 GameRun::WidgetCentre(const std::string& name) {
    auto* rect = Object(name).FindComponent<Engine::UI::LayoutBox>();
    if (!rect) throw std::runtime_error(name + " has no LayoutBox");
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their average is the middle: (100, 40) and (180,
    // 100) give (140, 70).
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

std::vector<std::string> GameRun::Errors() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries())
        if (e.level == Engine::LogLevel::Error) out.push_back(e.message + " (" + e.context + ")");
    return out;
}

}  // namespace QuillfenTest
