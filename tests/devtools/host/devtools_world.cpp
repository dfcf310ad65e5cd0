/*
 * Sets up the world that the frame tests of the tools run in and feeds it scripted input. Members
 * are built in the order window, registry, world, renderer, and the constructor and destructor
 * rely on that order.
 */
#include "tests/devtools/host/devtools_world.h"

#include "devtools/host/register_types.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/register_types.h"

namespace {

Engine::TypeRegistry& Registered(Engine::TypeRegistry& registry) {
    Engine::RegisterRenderTypes(registry);
    RegisterDevtoolsTypes(registry);
    return registry;
}

}  // namespace

// The registry is filled while the world is being built, so the world receives it with all types
// already known.
DevtoolsWorld::DevtoolsWorld(int width, int height, bool render)
    : window(Engine::Platform::WindowSettings{
          .title = "devtools test", .width = width, .height = height, .vsync = false, .pace = false}),
      world(Registered(registry), QF_SOURCE_DIR "/content"),
      rendering(render) {
    world.assets().AddResource("DebugOverlayResources", "assets/devtools/DebugOverlayResources.asset");
    if (!rendering) return;
    world.AddSystem(renderSystem);
    world.CreateGameObject("Camera").AddComponent<Engine::Camera>();
}

DevtoolsWorld::~DevtoolsWorld() {
    // The renderer is declared after the world and so is destroyed before it. It has to leave the
    // world while both still exist.
    if (rendering) world.RemoveSystem(renderSystem);
}

BootSequence& DevtoolsWorld::Boot(std::string_view name) {
    return world.CreateGameObject(std::string(name)).AddComponent<BootSequence>();
}

void DevtoolsWorld::Frame(std::initializer_list<Engine::Key> keys, std::string_view text) {
    Engine::InputState& input = world.input();
    input.BeginFrame();
    // All keys go up in an input frame of their own, so a key passed in two successive calls
    // counts as a new press each time.
    for (int k = 1; k < static_cast<int>(Engine::Key::Count); ++k) input.SetKey(static_cast<Engine::Key>(k), false);
    input.BeginFrame();
    for (Engine::Key k : keys) input.SetKey(k, true);
    input.AddText(text);
    world.Step(1.0f / 60.0f);
    window.Present(world.time());
}

void DevtoolsWorld::Enter(std::string_view line) {
    for (char c : line) Frame({}, std::string_view(&c, 1));
    Frame({Engine::Key::Return});
}
