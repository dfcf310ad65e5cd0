#include "tests/engine/core/busy_world.h"

namespace EngineTest {

namespace {
Engine::Routine Tick(float period, long long* wakeUps) {
    for (;;) {
        co_await Engine::GameSeconds{period};
        ++*wakeUps;
    }
}
}  // namespace

BusyWorld::BusyWorld(int components, int routines) : world(std::make_unique<Engine::World>(types, "")) {
    // Ten components per object, a hundred objects per parent: a shallow, wide scene.
    Engine::GameObject* parent = nullptr;
    Engine::GameObject* object = nullptr;
    for (int i = 0; i < components; ++i) {
        if (i % 1000 == 0) parent = &world->CreateGameObject("Group");
        if (i % 10 == 0) {
            object = &world->CreateGameObject("Spinners");
            object->placement().SetParent(&parent->placement());
        }
        spinners.push_back(&object->AddComponent<Spinner>());
    }
    // Periods from 0.1 s to 1 s, so a few routines go on in most frames.
    for (int i = 0; i < routines; ++i) {
        const float period = 0.1f + 0.9f * static_cast<float>(i % 97) / 96.0f;
        spinners[static_cast<std::size_t>(i) % spinners.size()]->StartRoutine(Tick(period, &wakeUps));
    }
}

}  // namespace EngineTest
