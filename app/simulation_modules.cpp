// Physics and navigation as a platform module: the collision world that ray
// casts, pointer events on colliders and trigger volumes use, and the
// navigation mesh that follows the active scene. Both take part in every run,
// headless too. A run whose world already has them (another module made them)
// leaves them alone.
#include <memory>

#include "app/app_services.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"

namespace Engine {
namespace {

class SimulationModule final : public AppModule {
public:
    void Attach(World& world) override {
        if (!world.GetSystem<Physics::PhysicsWorld>()) {
            physics = std::make_unique<Physics::PhysicsWorld>();
            world.AddSystem(*physics);
        }
        if (!world.GetSystem<NavMesh>()) {
            navigation = std::make_unique<NavMesh>();
            world.AddSystem(*navigation);
        }
    }
    void Detach(World& world) override {
        if (navigation) world.RemoveSystem(*navigation);
        if (physics) world.RemoveSystem(*physics);
        navigation.reset();
        physics.reset();
    }

private:
    std::unique_ptr<Physics::PhysicsWorld> physics;
    std::unique_ptr<NavMesh> navigation;
};

}  // namespace

void AddSimulationModules(AppServices& services) {
    services.modules.push_back([](const AppOptions&) -> std::unique_ptr<AppModule> {
        return std::make_unique<SimulationModule>();
    });
}

}  // namespace Engine
