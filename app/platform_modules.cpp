// The platform modules of the program, in the order they attach and poll.
// Window and renderer, physics, user interface and sound each add one factory
// here (see app/app_services.h).
#include "app/app_services.h"
#include "engine/core/world.h"
#include "engine/platform/game_window.h"
#include "services/remote_config/remote_config_client.h"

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

// The remote settings client that RemoteConfigManager asks and CameraFollow hears.
class RemoteConfigModule final : public AppModule {
public:
    explicit RemoteConfigModule(std::string url) : client([&] {
        Quillfen::RemoteConfig::RemoteConfigClient::Options options;
        options.url = std::move(url);
        return options;
    }()) {}
    void Attach(World& world) override { world.AddSystem(client); }
    void Detach(World& world) override { world.RemoveSystem(client); }

private:
    Quillfen::RemoteConfig::RemoteConfigClient client;
};

}  // namespace

void AddPlatformModules(AppServices& services) {
    services.modules.push_back([](const AppOptions& o) -> std::unique_ptr<AppModule> {
        if (o.headless && o.screenshots.empty()) return nullptr;
        Platform::GameWindowOptions w{o.headless, o.dt.has_value(), {}};
        for (const ScreenshotRequest& s : o.screenshots) w.screenshots.push_back({s.frame, s.path});
        return std::make_unique<WindowModule>(w);
    });
    services.modules.push_back([](const AppOptions& o) -> std::unique_ptr<AppModule> {
        return std::make_unique<RemoteConfigModule>(o.remoteConfig);
    });
}

}  // namespace Engine
