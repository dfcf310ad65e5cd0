/*
 * Builds the shared test world and redirects the settings store for as long as a TempStore lives.
 */
#include "tests/core/core_test.h"

#include "core/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/ui/register_types.h"
#include "engine/reflect/describe.h"
#include "engine/storage/settings_store.h"

namespace CoreTest {

namespace {
// Returns its argument so that all types can be registered inside the initializer of `world`,
// before the world is constructed.
Engine::TypeRegistry& Registered(Engine::TypeRegistry& registry) {
    Engine::RegisterPhysicsTypes(registry);
    Engine::RegisterUITypes(registry);
    Quillfen::RegisterCoreTypes(registry);
    return registry;
}
}  // namespace

// Relies on `content` and `registry` being declared before `world`: members are constructed in
// that order, and the world needs both.
CoreWorld::CoreWorld() : world(Registered(registry), content.path()) {}
CoreWorld::~CoreWorld() = default;

Engine::GameObject& CoreWorld::Inactive(const std::string& name) {
    Engine::GameObject& object = world.CreateGameObject(name);
    object.SetActive(false);
    return object;
}

// An unregistered type or unknown method name is not reported here; the call then carries a null
// method.
Engine::Response CoreWorld::Call(Engine::Object& target, const std::string& method, Engine::Argument argument) {
    const Engine::TypeInfo* type = registry.TypeOf(target);
    Engine::Response response;
    response.calls.push_back({Engine::Ref<Engine::Object>(&target), type ? type->FindMethod(method) : nullptr,
                              std::move(argument)});
    return response;
}

TempStore::TempStore() { Engine::SettingsStore::UseDataDirectory(dir.path()); }
// The destructor body runs before `dir` is destroyed, so the store has let go of the directory
// before it is removed.
TempStore::~TempStore() { Engine::SettingsStore::UseDataDirectory({}); }

}  // namespace CoreTest
