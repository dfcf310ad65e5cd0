#pragma once
// The player tests' walking field with NPCs on it: each NPC has its own
// CharacterMovement (speed 5), a navigation agent and an AIController over the
// given tree and context assets.
#include <memory>
#include <string>

#include "ai/actions/move_action.h"
#include "ai/actions/set_target_player.h"
#include "ai/actions/wait_action.h"
#include "ai/controller/ai_controller.h"
#include "ai/decisions/is_at.h"
#include "ai/tree/selector.h"
#include "ai/tree/sequence.h"
#include "engine/log/log.h"
#include "engine/nav/nav_walker.h"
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
            Engine::GameObject& object = *m.entity();
            auto& agent = object.AddComponent<Engine::NavWalker>();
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
        player.placement().SetPosition(position);
        return player;
    }

    /// A new context asset, kept for the world's life as assets are.
    std::shared_ptr<Quillfen::AI::AIContext> NewContext(const std::string& name) {
        auto context = std::make_shared<Quillfen::AI::AIContext>();
        context->SetName(name);
        contexts.push_back(context);
        return context;
    }

private:
    std::vector<std::shared_ptr<Quillfen::AI::AIContext>> contexts;
};

/// The game child's tree, assets of its own: rest while near the player, otherwise target her and walk up to her.
struct FollowTree {
    explicit FollowTree(float near = 2.2f, float offset = 1.6f) {
        isNear->Target_ID = "Player";
        isNear->Radius = near;
        rest->Duration = 0.4f;
        target->Target_ID = "Mother";
        walk->Target_ID = "Mother";
        walk->Offset = offset;
        auto restNode = std::make_shared<Quillfen::AI::ActionNode>(Engine::Ref<Quillfen::AI::Action>(rest));
        auto targetNode = std::make_shared<Quillfen::AI::ActionNode>(Engine::Ref<Quillfen::AI::Action>(target));
        auto walkNode = std::make_shared<Quillfen::AI::ActionNode>(Engine::Ref<Quillfen::AI::Action>(walk));
        stay = std::make_shared<Quillfen::AI::Sequence>(Refs({restNode.get()}));
        stay->Decisions.emplace_back(isNear);
        catchUp = std::make_shared<Quillfen::AI::Sequence>(Refs({targetNode.get(), walkNode.get()}));
        root = std::make_shared<Quillfen::AI::Selector>(Refs({stay.get(), catchUp.get()}));
        keep = {restNode, targetNode, walkNode};
    }
    std::shared_ptr<Quillfen::AI::IsAt> isNear = std::make_shared<Quillfen::AI::IsAt>();
    std::shared_ptr<Quillfen::AI::WaitAction> rest = std::make_shared<Quillfen::AI::WaitAction>();
    std::shared_ptr<Quillfen::AI::SetTargetPlayer> target = std::make_shared<Quillfen::AI::SetTargetPlayer>();
    std::shared_ptr<Quillfen::AI::MoveAction> walk = std::make_shared<Quillfen::AI::MoveAction>();
    std::shared_ptr<Quillfen::AI::Sequence> stay, catchUp;
    std::shared_ptr<Quillfen::AI::Selector> root;
    std::vector<std::shared_ptr<Quillfen::AI::Node>> keep;

    static std::vector<Engine::Ref<Quillfen::AI::Node>> Refs(std::initializer_list<Quillfen::AI::Node*> nodes) {
        return {nodes.begin(), nodes.end()};
    }
};

}  // namespace QuillfenTest
