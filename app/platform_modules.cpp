// The platform modules of the program, in the order they attach and poll.
// Physics (app/simulation_modules.cpp), window and renderer, remote
// configuration, user interface and sound each add one factory here (see
// app/app_services.h).
#include <memory>

#include "app/app_services.h"
#include "app/game_types.h"
#include "app/pointer_events.h"
#include "app/wav_writer.h"
#include "devtools/host/developer_mode.h"
#include "engine/audio/register_types.h"
#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/net/remote_config_client.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/game_window.h"
#include "engine/render/register_types.h"
#include "engine/render/screen.h"
#include "engine/render/render_system.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_renderer.h"

namespace Engine {
namespace {

// The window and scene renderer; headless runs render (offscreen) only when
// screenshots are asked for.
class WindowModule final : public AppModule {
public:
    explicit WindowModule(const Platform::GameWindowOptions& o) : window(o) {}
    void Attach(World& world) override { window.Attach(world); }
    bool PollInput(InputState& input) override { return window.PollInput(input); }
    void EndFrame(World& world) override { window.EndFrame(world); }
    void Detach(World& world) override { window.Detach(world); }

private:
    Platform::GameWindow window;
};

// --dev: the developer tools show their read-outs from the start.
class DeveloperModule final : public AppModule {
public:
    void Attach(World& world) override { world.AddSystem(mode); }
    void Detach(World& world) override { world.RemoveSystem(mode); }

private:
    DeveloperMode mode;
};

// The remote settings client that RemoteConfigManager asks and CameraFollow hears.
class RemoteConfigModule final : public AppModule {
public:
    explicit RemoteConfigModule(std::string url) : client([&] {
        Engine::Net::RemoteConfigClient::Options options;
        options.url = std::move(url);
        return options;
    }()) {}
    void Attach(World& world) override { world.AddSystem(client); }
    void Detach(World& world) override { world.RemoveSystem(client); }

private:
    Engine::Net::RemoteConfigClient client;
};

// The user interface: pointer events in every run (recorded input plays
// headless too), drawing over the scene whenever the scene renderer draws (so
// after the window module), and with no widget under the pointer the collider
// under it through the physics module's camera ray cast.
class UserInterfaceModule final : public AppModule {
public:
    void Attach(World& world) override {
        RegisterRenderLoaders(world.assets());  // sprites are pictures, also without a window
        RegisterUILoaders(world.assets());
        world.AddSystem(events);
        if (world.GetSystem<RenderSystem>()) {
            drawer = std::make_unique<UI::UIRenderer>();
            world.AddSystem(*drawer);
        }
        ConnectWorld(world);
    }
    // The physics module may attach after this one: connect once it is there.
    void EndFrame(World& world) override { ConnectWorld(world); }
    void Detach(World& world) override {
        events.SetWorldPointerTarget({});
        if (drawer) world.RemoveSystem(*drawer);
        world.RemoveSystem(events);
        drawer.reset();
    }

private:
    void ConnectWorld(World& world) {
        if (connected) return;
        if (auto* physics = world.GetSystem<Physics::PhysicsWorld>()) {
            ConnectPointerEvents(events, *physics, world);
            connected = true;
        }
    }
    UI::PointerRouter events;
    std::unique_ptr<UI::UIRenderer> drawer;
    bool connected = false;
};

// The game's own content files (trees, dialogue scripts, motion clips), read in
// every run: characters think, talk and animate headless too.
class GameContentModule final : public AppModule {
public:
    void Attach(World& world) override { RegisterGameLoaders(world.assets()); }
};

// Sound: played through SDL's audio device, or mixed offline in step with the
// frames when headless, when there is no device or when the mix is to be
// written to a file, so that markers and event ends still reach the game.
class SoundModule final : public AppModule {
public:
    SoundModule(bool headless, std::string audioOut)
        : headless(headless), audioOut(std::move(audioOut)), sound(Settings(headless, this->audioOut)) {}
    void Attach(World& world) override {
        Audio::RegisterAudioLoaders(world.assets());
        world.AddSystem(sound);
        if (!audioOut.empty()) OpenAudioOut();
        else if (headless) Log::Info("Headless run: sound is mixed offline, not played");
        else (void)sound.OpenDevice();  // without one the game runs silently, said once in the log
    }
    void EndFrame(World& world) override {
        if (sound.HasDevice()) return;
        sound.RenderOfflineFor(world.time().realFrameSeconds(), wav ? &mix : nullptr);
        if (!wav) return;
        wav->Append(mix);
        mix.clear();
    }
    void Detach(World& world) override {
        sound.CloseDevice();
        world.RemoveSystem(sound);
        if (!wav) return;
        if (Status written = wav->Finish(); !written) Log::Error(written.error());
        wav.reset();
    }

private:
    // Played through a device, the banks load beside the first frames; a headless
    // run or a written mix sounds the same every time, its banks loaded first.
    static Audio::SoundEngineSettings Settings(bool headless, const std::string& audioOut) {
        Audio::SoundEngineSettings s;
        s.backgroundBanks = !headless && audioOut.empty();
        return s;
    }
    void OpenAudioOut() {
        auto opened = WavWriter::Open(audioOut, 2, sound.settings().sampleRate);
        if (!opened) {
            Log::Error("The sound cannot be written: " + opened.error());
            return;
        }
        wav = std::move(*opened);
        Log::Info("Sound is mixed offline into " + audioOut);
    }

    bool headless;
    std::string audioOut;              ///< WAV file the mix goes to; empty: none.
    std::unique_ptr<WavWriter> wav;    ///< Open while the run writes its mix.
    std::vector<float> mix;            ///< One frame's mix on its way to `wav`, interleaved stereo.
    Audio::SoundEngine sound;
};

}  // namespace

void AddSimulationModules(AppServices& services);    // app/simulation_modules.cpp
void AddLocalizationModules(AppServices& services);  // app/localization_module.cpp
void AddWatchModules(AppServices& services);         // app/watch_module.cpp
void AddInspectorModules(AppServices& services);     // app/inspector_module.cpp

void AddPlatformModules(AppServices& services) {
    AddSimulationModules(services);
    AddLocalizationModules(services);
    services.modules.push_back([](const AppOptions& o) -> std::unique_ptr<AppModule> {
        if (o.headless && o.screenshots.empty() && !o.drawEveryFrame) {
            // Nothing is drawn, but the user interface still lays itself out for the screen asked for.
            Screen::SetSize(o.windowWidth, o.windowHeight);
            return nullptr;
        }
        Platform::GameWindowOptions w{o.headless, o.dt.has_value(), {}};
        w.width = o.windowWidth;
        w.height = o.windowHeight;
        w.drawEveryFrame = o.drawEveryFrame;
        for (const ScreenshotRequest& s : o.screenshots) w.screenshots.push_back({s.frame, s.path});
        return std::make_unique<WindowModule>(w);
    });
    services.modules.push_back([](const AppOptions& o) -> std::unique_ptr<AppModule> {
        return o.developer ? std::make_unique<DeveloperModule>() : nullptr;
    });
    services.modules.push_back([](const AppOptions& o) -> std::unique_ptr<AppModule> {
        return std::make_unique<RemoteConfigModule>(o.remoteConfig);
    });
    services.modules.push_back([](const AppOptions&) -> std::unique_ptr<AppModule> {
        return std::make_unique<UserInterfaceModule>();
    });
    services.modules.push_back([](const AppOptions&) -> std::unique_ptr<AppModule> {
        return std::make_unique<GameContentModule>();
    });
    services.modules.push_back([](const AppOptions& o) -> std::unique_ptr<AppModule> {
        return std::make_unique<SoundModule>(o.headless, o.audioOut);
    });
    AddWatchModules(services);
    AddInspectorModules(services);
}

}  // namespace Engine
