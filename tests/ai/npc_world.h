#pragma once
// The player tests' walking field with NPCs on it: each NPC has its own
// CharacterMovement (speed 5), a navigation agent and an AIController over the
// given tree and context assets.
#include <memory>
#include <string>

#include "ai/controller/ai_controller.h"
#include "engine/log/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "tests/ai/ai_test.h"

namespace QuillfenTest {

class NpcWorld : public PlayerWorld {
public:
    NpcWorld() { (void)AITypes(); }

    /// An NPC at `position` running `root` with `context` (none: the controller's own).
    Quillfen::AI::AIController& AddNpc(const std::string& name, Engine::Vector3 position,
                                       const std::shared_ptr<Quillfen::AI::Node>& root,
                                       const std::shared_ptr<Quillfen::AI::AIContext>& context = {}) {
        Quillfen::AI::AIController* controller = nullptr;
        AddCharacter(name, position, [&](Quillfen::Player::CharacterMovement& m) {
            m.SaveManager = {};
            Engine::GameObject& object = *m.gameObject();
            auto& agent = object.AddComponent<Engine::NavMeshAgent>();
            controller = &object.AddComponent<Quillfen::AI::AIController>();
            controller->NavigationAgent = &agent;
            controller->RootNode = root;
            controller->AIContext = context;
        });
        return *controller;
    }

    /// The object tagged "Player" that the controllers look up at start.
    Engine::GameObject& AddPlayer(Engine::Vector3 position) {
        Engine::GameObject& player = world.CreateGameObject("PlayerController");
        player.tag = "Player";
        player.transform().SetPosition(position);
        return player;
    }

    /// A new context asset.
    static std::shared_ptr<Quillfen::AI::AIContext> NewContext(const std::string& name) {
        auto context = std::make_shared<Quillfen::AI::AIContext>();
        context->SetName(name);
        return context;
    }
};

}  // namespace QuillfenTest
