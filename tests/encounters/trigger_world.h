#pragma once
// A world for the encounter triggers: the story types, Bullet's trigger
// volumes stepped by the real physics world, a content folder holding a
// stranger's template and an alternative one, and walkers that step in and out
// of a volume at the origin.
#include <memory>
#include <string>
#include <vector>

#include "core/events/game_event.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "tests/inventory/bag_fixture.h"
#include "tests/support/temp_dir.h"

namespace EncounterTest {

inline constexpr const char* kStranger = "Stranger.template";
inline constexpr const char* kStrangerLater = "StrangerLater.template";

class TriggerWorld {
public:
    TriggerWorld();
    ~TriggerWorld();

    /// A new event asset that writes its name into `raised` when raised.
    std::shared_ptr<Quillfen::Events::GameEvent> Event(const std::string& name);
    /// A walker (a small sphere) with `tag`, standing well outside the volume.
    Engine::GameObject& Walker(const std::string& tag);
    /// Moves `walker` into the volume, or out of it, and steps two frames.
    void StepIn(Engine::GameObject& walker);
    void StepOut(Engine::GameObject& walker);
    void Frame() { world->Step(0.02f); }
    /// Objects named `name` in the scene, active or not.
    int CountNamed(const std::string& name) const;

    QuillfenTest::TempDir content{"encounters"};
    Engine::Physics::PhysicsWorld physics;
    std::unique_ptr<Engine::World> world;
    std::vector<std::string> raised;  ///< Names of the raised events, in order.

private:
    std::vector<std::shared_ptr<Quillfen::Events::GameEvent>> events;
    std::vector<std::unique_ptr<QuillfenTest::EventRecorder>> recorders;
};

}  // namespace EncounterTest
