/*
 * Gives the encounter tests a small world with physics, two character templates written to a
 * content folder, and events whose raising is recorded. Walkers start far outside the volumes at x
 * = 20, and StepIn and StepOut move them between there and the origin. All the events write their
 * names into one shared list, in the order they are raised.
 */
#include "tests/encounters/trigger_world.h"

#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/sphere_collider.h"
#include "tests/story/story_fixture.h"

namespace EncounterTest {

namespace {

void WriteTemplate(const std::filesystem::path& file, const std::string& name) {
    std::ofstream(file) << R"({"objects":[{"id":1,"name":")" << name
                        << R"(","rotation":{"euler":[0,90,0]},"components":[{"type":"DialogEncounter","fields":{}}]}]})";
}

}  // namespace

TriggerWorld::TriggerWorld() {
    WriteTemplate(content.path() / kStranger, "Stranger");
    WriteTemplate(content.path() / kStrangerLater, "Stranger Later");
    world = std::make_unique<Engine::World>(StoryTest::Types(), content.path());
    world->AddSystem(physics);
}

TriggerWorld::~TriggerWorld() {
    // The world is given the physics system from outside, so it is detached before the world is
    // destroyed.
    world->RemoveSystem(physics);
    world.reset();
}

std::shared_ptr<Quillfen::Events::GameEvent> TriggerWorld::Event(const std::string& name) {
    auto e = std::make_shared<Quillfen::Events::GameEvent>();
    e->SetName(name);
    // The event keeps only a plain pointer, so the fixture owns the recorder.
    recorders.push_back(std::make_unique<QuillfenTest::EventRecorder>(raised, name));
    e->Listeners.push_back(recorders.back().get());
    events.push_back(e);
    return e;
}

Engine::GameObject& TriggerWorld::Walker(const std::string& tag) {
    Engine::GameObject& walker = world->CreateGameObject("Walker");
    walker.tag = tag;
    walker.placement().SetPosition({20, 0, 0});
    walker.AddComponent<Engine::Physics::SphereCollider>();
    Frame();
    return walker;
}

void TriggerWorld::StepIn(Engine::GameObject& walker) {
    walker.placement().SetPosition({0, 0, 0});
    Frame();
    Frame();
}

void TriggerWorld::StepOut(Engine::GameObject& walker) {
    walker.placement().SetPosition({20, 0, 0});
    Frame();
    Frame();
}

int TriggerWorld::CountNamed(const std::string& name) const {
    int n = 0;
    // Each comparison adds one or zero.
    world->ForEachObject([&](const Engine::GameObject& o) { n += o.Name() == name; });
    return n;
}

}  // namespace EncounterTest
