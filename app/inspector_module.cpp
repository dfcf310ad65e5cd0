// The live inspector as a platform module: present wherever the frame is
// drawn (a window, or a headless run taking screenshots), opened with F11.
#include <memory>

#include "app/app_services.h"
#include "engine/core/world.h"
#include "engine/inspector/inspector.h"

namespace Engine {
namespace {

class InspectorModule final : public AppModule {
public:
    void Attach(World& world) override { world.AddSystem(inspector); }
    void Detach(World& world) override { world.RemoveSystem(inspector); }

private:
    Inspector inspector;
};

}  // namespace

void AddInspectorModules(AppServices& services) {
    services.modules.push_back([](const AppOptions& o) -> std::unique_ptr<AppModule> {
        if (o.headless && o.screenshots.empty()) return nullptr;  // no GL context to draw with
        return std::make_unique<InspectorModule>();
    });
}

}  // namespace Engine
