#pragma once
// A world for the item tests, with the real backends: every registered type,
// physics, the baked field of the player tests to walk on, a camera looking
// down, a bag (bag_fixture.h) of the standard kinds, the six survival values at
// 50 of maxima 100, the shared flags and a content folder for templates.
// The mother stands at kMotherStart with a capsule, her movement and the tap
// input handler; items are static trigger spheres carrying pick-up components, so that only
// what moves (the mother, the child) touches them.
#include <filesystem>
#include <memory>
#include <string>

#include "core/data/float_variable.h"
#include "core/data/game_object_variable.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "inventory/item_flags.h"
#include "player/pickup/item_pick_up.h"
#include "inventory/tutorial/tutorial_continue.h"
#include "player/character_movement.h"
#include "player/player_input_handler.h"
#include "tests/inventory/bag_fixture.h"
#include "tests/player/player_world.h"
#include "tests/support/game_types.h"
#include "tests/support/temp_dir.h"

namespace QuillfenTest {

/// A float value asset holding `value`.
inline std::shared_ptr<Quillfen::Data::FloatVariable> Value(float value) {
    auto v = std::make_shared<Quillfen::Data::FloatVariable>();
    v->Value = value;
    return v;
}

/// A tutorial step gate that records the steps it is asked to take.
class StepGate final : public Engine::Component, public Quillfen::Player::TutorialContinue {
public:
    void RaiseContinueEvent(int step) override { steps.push_back(step); }
    std::vector<int> steps;  ///< In the order asked.
};

class ItemWorld {
public:
    static constexpr float kFrame = 1.0f / 50;
    static constexpr Engine::Vector3 kMotherStart{5, 0, 0};  ///< On the walkable side of the field's wall.

    ItemWorld()
        : bag(20, 5, StandardKinds()), world(GameTypes(), content.path()) {
        Engine::Screen::SetSize(800, 600);
        world.AddSystem(physics);
        world.AddSystem(nav);
        nav.Follow(world);
        if (Engine::Status loaded = nav.Load(FieldMesh()); !loaded) throw std::runtime_error(loaded.error());
        Engine::GameObject& ground = world.CreateGameObject("Ground");
        ground.placement().SetPosition({0, -0.5f, 0});
        auto& floor = ground.AddComponent<Engine::Physics::BoxCollider>();
        floor.size = {40, 1, 40};
        floor.isStatic = true;  // as the scene's terrain: items lying on it never touch it
        Engine::GameObject& eye = world.CreateGameObject("Main Camera");
        eye.tag = "ViewCamera";
        eye.placement().SetPosition({0, 40, -30});
        eye.placement().LookAt({0, 0, 0});
        eye.AddComponent<Engine::Camera>();

        Engine::GameObject& body = world.CreateGameObject("PlayerController");
        body.SetActive(false);
        body.tag = "Player";
        body.placement().SetPosition(kMotherStart);
        auto& capsule = body.AddComponent<Engine::Physics::CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.7f;
        capsule.center = {0, 0.85f, 0};
        mother = &body.AddComponent<Quillfen::Player::CharacterMovement>();
        mother->MovementSpeed.Constant = 5;
        mother->RotationSpeed.Constant = 10;
        mother->TrajectoryLength = 9;
        mother->waypointDeadzone = 0.1f;
        mother->PositionOfPlayer = motherSlot;
        body.AddComponent<Quillfen::Player::PlayerInputHandler>().MovementController =
            Engine::Ref<Quillfen::Player::CharacterMovement>(mother);
        body.SetActive(true);
        Frames(1);  // everybody started: a path asked for from now on is kept
    }

    /// An item of kind `kind` holding `units`, a trigger sphere at `at`, with the
    /// game's and the tutorial's pick-up (the tutorial's reached through `tutorial`).
    Engine::GameObject& AddItem(const std::string& name, int kind, Engine::Vector3 at, int units = 1,
                                int layer = 0) {
        Engine::GameObject& item = world.CreateGameObject(name);
        item.SetActive(false);
        item.layer = layer;
        item.placement().SetPosition(at);
        auto& sphere = item.AddComponent<Engine::Physics::SphereCollider>();
        sphere.radius = 0.4f;
        sphere.isTrigger = true;
        sphere.isStatic = true;  // lying still, it touches only what moves
        auto wire = [&](Quillfen::Player::ItemPickUp& p) {
            p.Item = bag.kinds[static_cast<std::size_t>(kind)];
            p.Inventory = bag.inventory;
            p.ItemObject = Engine::Ref<Engine::GameObject>(&item);
            p.AddAmount = units;
            p.IsPickingUpBool = pickingUp;
        };
        auto& game = item.AddComponent<Quillfen::Player::AddItemClickAndRemove>();
        wire(game);
        game.TutorialBool = inTutorial;
        auto& tutorialPickUp = item.AddComponent<Quillfen::Player::PickUpItemTutorial>();
        wire(tutorialPickUp);
        tutorialPickUp.IsInTutorialBool = inTutorial;
        item.SetActive(true);
        physics.SyncTransforms();
        return item;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    /// Frames until the mother stops walking (at most `limit`).
    void WalkOut(int limit = 600) {
        Frames(2);
        for (int i = 0; i < limit && mother->IsMoving; ++i) world.Step(kFrame);
        Frames(3);
    }

    Engine::CapturingLogSink log;
    TempDir content{"items-content"};
    Bag bag;
    std::shared_ptr<Quillfen::Player::PickingUpBool> pickingUp = std::make_shared<Quillfen::Player::PickingUpBool>();
    std::shared_ptr<Quillfen::Player::InTutorialBool> inTutorial = std::make_shared<Quillfen::Player::InTutorialBool>();
    std::shared_ptr<Quillfen::Data::GameObjectVariable> motherSlot =
        std::make_shared<Quillfen::Data::GameObjectVariable>();
    Engine::Physics::PhysicsWorld physics;
    Engine::NavMesh nav;
    Engine::World world;
    Quillfen::Player::CharacterMovement* mother = nullptr;
};

}  // namespace QuillfenTest
