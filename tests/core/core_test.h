#pragma once
// Shared by the core tests: a world with the core types over an empty content
// folder, a temporary settings store, and listeners that write down their turns.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_listener.h"
#include "engine/core/world.h"
#include "engine/reflect/response.h"
#include "engine/reflect/type_info.h"
#include "tests/support/temp_dir.h"

namespace CoreTest {

/// A directory removed with everything in it when the test ends.
struct TempDir : QuillfenTest::TempDir {
    TempDir() : QuillfenTest::TempDir("core") {}
};

/// The engine and core types registered, and a world to put components in.
struct CoreWorld {
    CoreWorld();
    ~CoreWorld();
    TempDir content;
    Engine::TypeRegistry registry;
    Engine::World world;

    /// An inactive object: add components, set their fields, then activate it.
    Engine::GameObject& Inactive(const std::string& name);
    /// A response with one call of `method` on `target`.
    Engine::Response Call(Engine::Object& target, const std::string& method, Engine::Argument argument = {});
};

/// Points the shared settings store at a temporary directory while it lives.
class TempStore {
public:
    TempStore();
    ~TempStore();
    TempDir dir;
};

/// Writes "<name>" into a shared journal when notified.
struct NamedListener final : Quillfen::Events::IEventListener {
    NamedListener(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(&journal) {}
    void OnEventRaised() override { journal->push_back(name); }
    std::string name;
    std::vector<std::string>* journal;
};

/// Counts the notifications it gets.
struct CountingListener final : Quillfen::Events::IEventListener {
    void OnEventRaised() override { ++count; }
    int count = 0;
};

/// A new asset of type T named `name`, shared as the asset database would.
template <class T>
std::shared_ptr<T> MakeAsset(const std::string& name) {
    auto asset = std::make_shared<T>();
    asset->SetName(name);
    return asset;
}

}  // namespace CoreTest
