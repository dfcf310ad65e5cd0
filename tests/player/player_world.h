#pragma once
// A small walking world for the player tests, with the real backends: a baked
// navigation mesh, a Bullet ground to tap on, a main camera looking down on it
// and a save store on a temporary settings database.
//
// Seen from above (x right, z up), the ground spans -20..20 on both axes at
// height 0: "Terrain" for x < 12, "Road" for x >= 12, and a "Not Walkable"
// wall from x -1..1, z -15..15 that paths from one side to the other go around.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/register_types.h"
#include "core/save/save_manager.h"
#include "engine/core/world.h"
#include "engine/navbake/nav_bake.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/triangle_mesh.h"
#include "engine/reflect/type_info.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/storage/settings_store.h"
#include "player/character_movement.h"
#include "player/register_types.h"
#include "services/registration/register_types.h"

namespace QuillfenTest {

inline Engine::TypeRegistry& PlayerTypes() {
    static Engine::TypeRegistry* registry = [] {
        auto* r = new Engine::TypeRegistry();
        Quillfen::RegisterCoreTypes(*r);
        Quillfen::RegisterServicesTypes(*r);
        Quillfen::RegisterPlayerTypes(*r);
        return r;
    }();
    return *registry;
}

/// The baked mesh of the layout above, made once per test program.
inline const Engine::NavMeshData& FieldMesh() {
    static const Engine::NavMeshData data = [] {
        Engine::NavBakeInput input;
        auto quad = [&](float x0, float x1, int area) {
            const int base = static_cast<int>(input.vertices.size());
            input.vertices.insert(input.vertices.end(), {{x0, 0, -20}, {x0, 0, 20}, {x1, 0, 20}, {x1, 0, -20}});
            input.indices.insert(input.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            input.triangleAreas.insert(input.triangleAreas.end(), {area, area});
        };
        quad(-20, 12, input.Area("Terrain"));
        quad(12, 20, input.Area("Road"));
        Engine::Physics::TriangleMesh wall;
        Engine::Physics::AppendBox({0, 1, 0}, {2, 2, 30}, wall);
        const int base = static_cast<int>(input.vertices.size());
        input.vertices.insert(input.vertices.end(), wall.vertices.begin(), wall.vertices.end());
        for (int i : wall.indices) input.indices.push_back(base + i);
        input.triangleAreas.insert(input.triangleAreas.end(), wall.indices.size() / 3, 1);
        Engine::Result<Engine::NavMeshData> baked = Engine::BakeNavMesh(input, {});
        if (!baked) throw std::runtime_error("bake failed: " + baked.error());
        return std::move(baked).value();
    }();
    return data;
}

class PlayerWorld {
public:
    static constexpr int kScreenWidth = 800, kScreenHeight = 600;

    PlayerWorld()
        : folder(std::filesystem::temp_directory_path() /
                 ("quillfen-player-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))),
          store((std::filesystem::create_directories(folder), folder / "settings.db")),
          world(PlayerTypes(), folder) {
        Engine::SettingsStore::UseDataDirectory(folder);
        Engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        world.AddSystem(physics);
        world.AddSystem(nav);
        nav.Follow(world);  // the untitled scene has no mesh file: load ours after following it
        if (Engine::Status loaded = nav.Load(FieldMesh()); !loaded) throw std::runtime_error("mesh: " + loaded.error());

        Engine::GameObject& ground = world.CreateGameObject("Ground");
        ground.placement().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::Physics::BoxCollider>().size = {40, 1, 40};
        Engine::GameObject& eye = world.CreateGameObject("Main Camera");
        eye.tag = "ViewCamera";
        eye.placement().SetPosition({0, 40, -30});
        eye.placement().LookAt({0, 0, 0});
        camera = &eye.AddComponent<Engine::Camera>();
        physics.SyncTransforms();
        saveManager = NewSaveManager();
    }
    ~PlayerWorld() {
        Engine::SettingsStore::UseDataDirectory({});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    PlayerWorld(const PlayerWorld&) = delete;
    PlayerWorld& operator=(const PlayerWorld&) = delete;

    /// A save manager on this world's settings database that allows saving.
    std::shared_ptr<Quillfen::SaveManager> NewSaveManager() {
        auto manager = std::make_shared<Quillfen::SaveManager>();
        manager->PlayerHealth.Constant = 1;
        manager->KidHealth.Constant = 1;
        manager->UseStore(store);
        return manager;
    }

    /// A walking character (speed 5, turn rate 10, trajectory 9, deadzone 0.1) at `position`,
    /// `configure`d before it wakes.
    Quillfen::Player::CharacterMovement& AddCharacter(
        const std::string& name, Engine::Vector3 position,
        const std::function<void(Quillfen::Player::CharacterMovement&)>& configure = {}) {
        Engine::GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        object.placement().SetPosition(position);
        auto& movement = object.AddComponent<Quillfen::Player::CharacterMovement>();
        movement.MovementSpeed.Constant = 5;
        movement.RotationSpeed.Constant = 10;
        movement.TrajectoryLength = 9;
        movement.waypointDeadzone = 0.1f;
        movement.SaveManager = saveManager;
        if (configure) configure(movement);
        object.SetActive(true);
        return movement;
    }

    /// The screen pixel at which the camera shows `point`.
    Engine::Vector2 ScreenOf(Engine::Vector3 point) const {
        const Engine::Vector3 s = camera->ToScreen(point);
        return {s.x, s.y};
    }

    std::filesystem::path folder;
    Engine::SettingsStore store;
    Engine::Physics::PhysicsWorld physics;
    Engine::NavMesh nav;
    Engine::World world;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<Quillfen::SaveManager> saveManager;

private:
    static inline int counter = 0;
};

}  // namespace QuillfenTest
