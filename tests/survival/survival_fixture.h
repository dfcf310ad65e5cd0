#pragma once
// The six survival values and a world to run components in, for the survival
// tests: the world steps at a fixed frame time of 0.25 s (exact in binary, so
// the three-second cool-down is exactly twelve frames).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/float_variable.h"
#include "core/events/event_listener.h"
#include "core/events/game_event.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "survival/register_types.h"
#include "tests/inventory/bag_fixture.h"
#include "tests/inventory/save_store_fixture.h"

namespace QuillfenTest {

constexpr float kFrame = 0.25f;
constexpr int kCoolDownFrames = 12;

inline Engine::TypeRegistry& SurvivalTypes() {
    static Engine::TypeRegistry* registry = [] {
        auto* r = new Engine::TypeRegistry();
        RegisterInventoryTestTypes(*r);
        Quillfen::RegisterSurvivalTypes(*r);
        return r;
    }();
    return *registry;
}

inline std::shared_ptr<Quillfen::Data::FloatVariable> Value(float initial) {
    auto v = std::make_shared<Quillfen::Data::FloatVariable>();
    v->InitialValue = initial;
    v->OnAfterLoad();
    return v;
}

/// The mother's and the child's health, stamina and morale.
struct SurvivalValues {
    std::shared_ptr<Quillfen::Data::FloatVariable> PlayerHealth = Value(10), PlayerStamina = Value(10),
                                                   PlayerMoral = Value(10), KidHealth = Value(10),
                                                   KidStamina = Value(10), KidMoral = Value(10);

    /// Sets a component's six fields of the same names to these values.
    template <class T>
    void AssignTo(T& component) const {
        component.PlayerHealth = PlayerHealth;
        component.PlayerStamina = PlayerStamina;
        component.PlayerMoral = PlayerMoral;
        component.KidHealth = KidHealth;
        component.KidStamina = KidStamina;
        component.KidMoral = KidMoral;
    }
};

/// A world with no content, stepped a frame at a time.
class SurvivalWorld {
public:
    SurvivalWorld() : world(SurvivalTypes(), std::filesystem::temp_directory_path() / "quillfen-no-content") {}

    /// A component of type T on a new object, set up by `setUp` before the
    /// object becomes active (as content loading does).
    template <class T, class SetUp>
    T& Add(const std::string& name, SetUp&& setUp) {
        Engine::GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        setUp(component);
        object.SetActive(true);
        return component;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }

    Engine::World world;
};

}  // namespace QuillfenTest
