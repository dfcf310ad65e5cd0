#pragma once
// Gives an NPC its behaviour: every frame while its AI is on, the controller
// evaluates its behaviour tree, whose actions walk the NPC over the navigation
// mesh through the NPC's own CharacterMovement and exchange targets through
// the controller's AIContext. At start the context gets the object tagged
// "Player" under the name "Player", and the controller joins its world's
// crowd (shared by every NPC of the world), through which it finds the
// neighbours it keeps its personal space from without looking at every NPC.
// A walk that gets nowhere among others (the back of a crowd round the
// player, pressing on and pushed back) towards a destination that stays put
// settles: the NPC stands where it got
// to, and its walk to that destination counts as done (HeldUp) while others
// stand close round it; with room round it again, or a destination that has
// moved on (the player walking off), it walks on.
#include <memory>
#include <vector>

#include "ai/controller/crowd.h"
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
    static constexpr float kSettleSeconds = 0.5f;       ///< A walk is judged over this many seconds.
    static constexpr float kSettleDistance = 0.3f;      ///< Covering less than this, metres, flat, in that time among others, it settles.
    static constexpr float kCloseReach = 0.25f;         ///< Metres beyond PersonalSpace within which another counts as close round it.
    static constexpr float kRoomReach = 0.6f;           ///< Settled, it has room again when nobody is within PersonalSpace + this.
    static constexpr float kDestinationMoved = 1.0f;    ///< Metres a settled walk's destination may move and still be the same.
    static constexpr float kStepAsidePause = 1.5f;      ///< Seconds after a step aside it had to give up before it steps aside for an NPC again.
    Engine::NavMeshPath navMeshPath;                    ///< Reused result of the path queries.
    Engine::Ref<Node> RootNode;                         ///< Root of the NPC's tree (a node asset).
    Engine::Ref<AI::AIContext> AIContext;               ///< This NPC's named values (shared with whoever shares the asset).
    AI::BehaviorTree BehaviorTree;                      ///< Made at start for RootNode.
    Engine::Ref<Engine::GameObject> DialogCanvas;       ///< The NPC's dialogue canvas.
    Player::CharacterMovement* playerMovement = nullptr;  ///< The movement of the same object; found at start.
    Engine::Ref<Engine::GameObject> player;             ///< The object tagged "Player", found at start; kept clear of last.
    std::shared_ptr<Crowd> crowd;                       ///< The world's NPCs by place; shared by its controllers, joined at start.

    /// Paths from the NPC to `target` over every area and, when a path is found,
    /// hands its corners to the NPC's movement. The agent gets the path either way.
    void MoveTo(Engine::Vector3 target);
    /// Switches the AI; the next evaluation starts fresh and the agent stops (for both values).
    void SetAI(bool active);
    /// Ends the NPC's walk where it stands, unless it is walking out of someone's way.
    void Stand();
    /// The NPC's walk to about `destination` got nowhere among others and it stands settled: it
    /// has got as near as the others let it (MoveAction takes it as arrived).
    bool HeldUp(Engine::Vector3 destination) const;
    /// Walking out of someone's way.
    bool GivingWay() const;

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
    /// PersonalSpace when it comes closer still, staying on the mesh. Returns the flat gap to `other`.
    float KeepClearOf(const Engine::GameObject& other, const Engine::NavMesh& nav);
    /// Settles a walk that got nowhere with another within `nearest` metres (or gives up a step
    /// aside that got nowhere), and frees a settled NPC with room round it.
    void JudgeWalk(float nearest);
    /// The world's crowd, made by the first controller to start, and this NPC in it.
    void JoinCrowd(const std::vector<AIController*>& npcs);

    bool givingWay = false;  ///< Walking out of someone's way; the tree's standing waits for the step.
    bool settled = false;               ///< See HeldUp.
    Engine::Vector3 settledFor{0, 0, 0};  ///< The destination of the walk that settled.
    Engine::Vector3 movingTo{0, 0, 0};    ///< The destination MoveTo was last given.
    double noStepsUntil = 0;              ///< Game time before which it steps aside for the player only.
    float judgedSeconds = 0;            ///< Seconds of walk since the last judgement.
    Engine::Vector3 judgedFrom{0, 0, 0};  ///< Where the NPC stood at the last judgement.
    Engine::Vector3 judgedTarget{0, 0, 0};  ///< Where its walk led then.

    std::shared_ptr<AI::AIContext> ownContext;  ///< Stands in for a missing authored context.
    AI::AIContext* activeContext = nullptr;
};

}  // namespace Quillfen::AI
