#pragma once
// Gives an NPC its behaviour: every frame while its AI is on, the controller
// evaluates its behaviour tree, whose actions walk the NPC over the navigation
// mesh through the NPC's own CharacterMovement and exchange targets through
// the controller's AIContext. At start the context gets the object tagged
// "Player" under the name "Player", and the controller gathers the scene's
// characters (the player and every NPC) it keeps its personal space from.
#include <memory>
#include <vector>

#include "ai/tree/ai_context.h"
#include "ai/tree/behavior_tree.h"
#include "ai/tree/node.h"
#include "core/data/float_reference.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/nav/nav_walker.h"
#include "engine/nav/nav_mesh_path.h"

namespace Engine { template <class T> class TypeBuilder; class NavMesh; }
namespace Quillfen::Player { class CharacterMovement; }

namespace Quillfen::AI {

class AIController : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AIController>& t);

    /// The context name under which the controller stores the player's object.
    static constexpr const char* kPlayerName = "Player";
    /// The tag of the player's object.
    static constexpr const char* kPlayerTag = "Player";

    Engine::Ref<Engine::NavWalker> NavigationAgent;     ///< Gets every computed path; stopped when the AI is switched.
    Engine::Ref<Engine::GameObject> Target;             ///< The patrol point chosen last.
    std::vector<Engine::Ref<Engine::GameObject>> WayPoints;  ///< Patrol points, in patrol order.
    int wayPointIndex = 0;                              ///< Index of the patrol point chosen last.
    Data::FloatReference Morale;                        ///< The NPC's morale, 0..its maximum.
    Data::FloatReference Health;                        ///< The NPC's health, 0..its maximum.
    Data::FloatReference Stamina;                       ///< The NPC's stamina, 0..its maximum.
    bool AIActive = true;                               ///< The AI switch: evaluated every frame while on.
    float PersonalSpace = 0.6f;                         ///< Closest another character comes, metres, flat; 0 lets them walk through.
    float GiveWay = 1.2f;                               ///< Closer than this, metres, flat, a standing NPC walks out of the way of one walking at it; at most PersonalSpace: never.
    Engine::NavMeshPath navMeshPath;                    ///< Reused result of the path queries.
    Engine::Ref<Node> RootNode;                         ///< Root of the NPC's tree (a node asset).
    Engine::Ref<AI::AIContext> AIContext;               ///< This NPC's named values (shared with whoever shares the asset).
    AI::BehaviorTree BehaviorTree;                      ///< Made at start for RootNode.
    Engine::Ref<Engine::GameObject> DialogCanvas;       ///< The NPC's dialogue canvas.
    Player::CharacterMovement* playerMovement = nullptr;  ///< The movement of the same object; found at start.
    std::vector<Engine::Ref<Engine::GameObject>> characters;  ///< The player and the other NPCs; gathered at start, the player last.

    /// Paths from the NPC to `target` over every area and, when a path is found,
    /// hands its corners to the NPC's movement. The agent gets the path either way.
    void MoveTo(Engine::Vector3 target);
    /// Switches the AI; the next evaluation starts fresh and the agent stops (for both values).
    void SetAI(bool active);
    /// Ends the NPC's walk where it stands, unless it is walking out of someone's way.
    void Stand();

    /// The context the actions use: the authored one (an asset, alive for the run), or the
    /// controller's own when none is authored. Valid from OnSetup on.
    AI::AIContext& context() { return *activeContext; }
    Engine::Vector3 position() const;

    void OnSetup() override;
    void OnActivate() override;
    void OnBegin() override;
    void OnFrame() override;
    /// After every walk of the frame: a standing NPC inside GiveWay of a character walking towards it
    /// steps aside off that one's heading; inside PersonalSpace the other pushes it aside, over the mesh. The player
    /// is kept clear last, so her space holds whatever else gave way.
    void OnLateFrame() override;

private:
    /// Walks the NPC out of the way of `other` when it stands inside GiveWay, and moves it out to
    /// PersonalSpace when it comes closer still, staying on the mesh.
    void KeepClearOf(const Engine::GameObject& other, const Engine::NavMesh& nav);

    bool givingWay = false;  ///< Walking out of someone's way; the tree's standing waits for the step.

    std::shared_ptr<AI::AIContext> ownContext;  ///< Stands in for a missing authored context.
    AI::AIContext* activeContext = nullptr;
};

}  // namespace Quillfen::AI
