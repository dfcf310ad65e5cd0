#include "ai/controller/ai_controller.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/reflect/describe.h"
#include "player/character_movement.h"

namespace Quillfen::AI {

void AIController::Describe(Engine::TypeBuilder<AIController>& t) {
    t.Base<Engine::Component>();
    t.Field("NavigationAgent", &AIController::NavigationAgent);
    t.Field("Target", &AIController::Target);
    t.Field("WayPoints", &AIController::WayPoints);
    t.Field("wayPointIndex", &AIController::wayPointIndex);
    t.Field("Morale", &AIController::Morale);
    t.Field("Health", &AIController::Health);
    t.Field("Stamina", &AIController::Stamina);
    t.Field("AIActive", &AIController::AIActive);
    t.Field("PersonalSpace", &AIController::PersonalSpace);
    t.Field("RootNode", &AIController::RootNode);
    t.Field("AIContext", &AIController::AIContext);
    t.Field("DialogCanvas", &AIController::DialogCanvas);
    t.Method("SetAI", &AIController::SetAI);
}

Engine::Vector3 AIController::position() const { return placement().position(); }

void AIController::OnSetup() {
    activeContext = AIContext.Get();
    if (!activeContext) {
        Engine::Log::Warning("AIController '" + entity()->Name() +
                                 "': no AIContext is set; the controller keeps its values to itself",
                             this);
        ownContext = std::make_shared<AI::AIContext>();
        activeContext = ownContext.get();
    }
}

void AIController::OnActivate() { activeContext->Load(); }

void AIController::OnBegin() {
    playerMovement = entity()->FindComponent<Player::CharacterMovement>();
    if (!playerMovement)
        Engine::Log::Error("AIController '" + entity()->Name() +
                               "': the object has no Quillfen.Player.CharacterMovement; the NPC cannot walk",
                           this);
    Engine::GameObject* tagged = world().FindFirstWithTag(kPlayerTag);
    activeContext->Set(kPlayerName, Engine::Ref<Engine::Object>(tagged));
    player = Engine::Ref<Engine::GameObject>(tagged != entity().Get() ? tagged : nullptr);
    std::vector<AIController*> npcs;
    world().FindAll(npcs, true);
    JoinCrowd(npcs);
    navMeshPath.ClearCorners();
    if (!RootNode)
        Engine::Log::Error("AIController '" + entity()->Name() + "': no RootNode is set; the NPC does nothing",
                           this);
    BehaviorTree = AI::BehaviorTree(RootNode.Get());
}

void AIController::OnFrame() {
    if (AIActive) BehaviorTree.Evaluate(*this);
}

void AIController::JoinCrowd(const std::vector<AIController*>& npcs) {
    for (AIController* npc : npcs)
        if (npc != this && npc->crowd) crowd = npc->crowd;
    // Cells as wide as the farthest anyone looks, so the cells round an NPC hold every neighbour.
    if (!crowd) crowd = std::make_shared<Crowd>(std::max({GiveWay, PersonalSpace + kCloseReach, 1.0f}));
    crowd->Join(*entity());
}

void AIController::OnLateFrame() {
    // Nothing else keeps bodies apart: paths are planned over the bare mesh,
    // so any walk would run straight through whoever stands on it.
    const auto* nav = world().GetSystem<Engine::NavMesh>();
    if (PersonalSpace <= 0 || !nav || !crowd) return;
    float nearest = std::numeric_limits<float>::infinity();
    const float reach = std::min(crowd->cellSize(), std::max(GiveWay, PersonalSpace + kRoomReach));
    crowd->ForEachNear(world().time().framesBegun(), *entity(), position(), reach,
                       [&](const Engine::GameObject& other) { nearest = std::min(nearest, KeepClearOf(other, *nav)); });
    if (const Engine::GameObject* p = player.Get()) nearest = std::min(nearest, KeepClearOf(*p, *nav));
    JudgeWalk(nearest);
}

bool AIController::GivingWay() const { return givingWay && playerMovement && playerMovement->IsMoving; }

bool AIController::HeldUp(Engine::Vector3 destination) const {
    return settled && glm::length(Engine::Vector2(destination.x - settledFor.x, destination.z - settledFor.z)) <
                          kDestinationMoved;
}

void AIController::JudgeWalk(float nearest) {
    const bool walking = playerMovement && playerMovement->IsMoving;
    if (!walking) {
        settled = settled && nearest < PersonalSpace + kRoomReach;  // room round it again: free to walk on
        judgedSeconds = 0;
        return;
    }
    if (judgedSeconds == 0) {
        judgedFrom = position();
        judgedTarget = movingTo;
    }
    judgedSeconds += world().time().frameSeconds();
    if (judgedSeconds < kSettleSeconds) return;
    const Engine::Vector3 at = position();
    // A destination walking on (the player leading the crowd) is followed, never settled for.
    const bool targetStill = glm::length(Engine::Vector2(movingTo.x - judgedTarget.x, movingTo.z - judgedTarget.z)) <
                             kSettleDistance;
    const bool nowhere = nearest < PersonalSpace + kCloseReach &&
                         glm::length(Engine::Vector2(at.x - judgedFrom.x, at.z - judgedFrom.z)) < kSettleDistance;
    judgedSeconds = 0;
    if (!nowhere) return;
    if (!givingWay && !targetStill) return;
    if (givingWay) {  // a step aside that the crowd does not let it take is given up, for a while
        givingWay = false;
        Stand();
        noStepsUntil = world().time().time() + kStepAsidePause;
        return;
    }
    settled = true;
    settledFor = movingTo;
}

namespace {

bool Walking(const Engine::GameObject& o) {
    const auto* walk = o.FindComponent<Player::CharacterMovement>();
    return walk && walk->IsMoving;
}

/// Walking on a way of its own: not an NPC stepping aside, whom nobody steps aside for (in a crowd,
/// steps aside for steps aside would never end).
bool WalkingItsWay(const Engine::GameObject& o) {
    const auto* npc = o.FindComponent<AIController>();
    return Walking(o) && !(npc && npc->GivingWay());
}

}  // namespace

float AIController::KeepClearOf(const Engine::GameObject& other, const Engine::NavMesh& nav) {
    const Engine::Vector3 from = other.placement().position(), at = position();
    Engine::Vector3 away{at.x - from.x, 0, at.z - from.z};
    const float gap = glm::length(away);
    const bool standing = !playerMovement || !playerMovement->IsMoving;
    if (gap >= PersonalSpace && (gap >= GiveWay || !standing)) return gap;
    const Engine::Quaternion turn = other.placement().rotation();
    // Straight on top of the other: step aside to its right rather than nowhere.
    away = gap > 1e-4f ? away / gap : turn * Engine::Vector3(1, 0, 0);
    Engine::NavPoint hit;
    const Engine::Vector3 ahead = turn * Engine::Vector3(0, 0, 1);
    // Settled in a crowd, or just after a step aside it had to give up, it makes way for the
    // player only: the others pressing on would otherwise keep the crowd stepping aside for ever.
    const bool makesWay = &other == player.Get() || (!settled && world().time().time() >= noStepsUntil);
    if (standing && makesWay && playerMovement && gap < GiveWay && glm::dot(ahead, away) > 0 && WalkingItsWay(other)) {
        // Pushed while standing, the NPC would slide in its standing pose; it
        // steps off the walker's line instead, to the side it stands on.
        Engine::Vector3 side{ahead.z, 0, -ahead.x};
        if (glm::dot(side, away) < 0) side = -side;
        if (nav.SnapToMesh(at + side * GiveWay, GiveWay, Engine::kAllNavAreas, hit)) {
            MoveTo(hit.position);
            givingWay = playerMovement->IsMoving;
        }
    }
    if (gap < PersonalSpace && nav.SnapToMesh(from + away * PersonalSpace, PersonalSpace, Engine::kAllNavAreas, hit))
        placement().SetPosition(hit.position);
    return gap;
}

void AIController::MoveTo(Engine::Vector3 target) {
    movingTo = target;
    const auto* nav = world().GetSystem<Engine::NavMesh>();
    if (nav && nav->CalculatePath(position(), target, Engine::kAllNavAreas, navMeshPath) && playerMovement) {
        playerMovement->IsMoving = true;
        playerMovement->Waypoints = navMeshPath.corners();  // keeps the movement's storage
        playerMovement->PositionOnPath = 0;
    }
    if (Engine::NavWalker* agent = NavigationAgent.Get()) agent->SetPath(navMeshPath);
}

void AIController::Stand() {
    if (!playerMovement) return;
    givingWay = givingWay && playerMovement->IsMoving;
    if (givingWay) return;
    playerMovement->IsMoving = false;
    playerMovement->Waypoints.assign(1, position());
    playerMovement->PositionOnPath = 0;
}

void AIController::SetAI(bool active) {
    AIActive = active;
    BehaviorTree.continuing = false;
    if (Engine::NavWalker* agent = NavigationAgent.Get()) agent->Stop();
}

}  // namespace Quillfen::AI
