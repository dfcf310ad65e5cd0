/*
 * Setup picks the context, activation loads its stored values, and the start step finds the
 * movement and the other characters and builds the tree. From then on the tree's actions steer
 * through MoveTo and Stand, which write the route and the IsMoving flag of CharacterMovement. Late
 * in the frame KeepClearOf compares the NPC with the gathered characters and corrects its place.
 * The givingWay flag links the two, as it keeps Stand from cancelling a sidestep.
 */
#include "ai/controller/ai_controller.h"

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

// Dereferences activeContext unchecked, so OnSetup must have run.
void AIController::OnActivate() { activeContext->Load(); }

void AIController::OnBegin() {
    playerMovement = entity()->FindComponent<Player::CharacterMovement>();
    if (!playerMovement)
        Engine::Log::Error("AIController '" + entity()->Name() +
                               "': the object has no Quillfen.Player.CharacterMovement; the NPC cannot walk",
                           this);
    Engine::GameObject* player = world().FindFirstWithTag(kPlayerTag);
    // With no player a null reference is stored, so looking the name up as an object gives null,
    // just as for a missing name.
    activeContext->Set(kPlayerName, Engine::Ref<Engine::Object>(player));
    std::vector<AIController*> npcs;
    world().FindAll(npcs);
    characters.clear();
    for (AIController* npc : npcs)
        if (npc != this && npc->entity() != player) characters.emplace_back(npc->entity());
    if (player && player != entity()) characters.emplace_back(player);
    navMeshPath.ClearCorners();
    if (!RootNode)
        Engine::Log::Error("AIController '" + entity()->Name() + "': no RootNode is set; the NPC does nothing",
                           this);
    BehaviorTree = AI::BehaviorTree(RootNode.Get());
}

void AIController::OnFrame() {
    if (AIActive) BehaviorTree.Evaluate(*this);
}

void AIController::OnLateFrame() {
    // Nothing else keeps bodies apart: paths are planned over the bare mesh,
    // so any walk would run straight through whoever stands on it.
    const auto* nav = world().GetSystem<Engine::NavMesh>();
    // A PersonalSpace of 0 or less turns off stepping aside as well, whatever GiveWay is.
    if (PersonalSpace <= 0 || !nav) return;
    for (const auto& other : characters)
        if (const Engine::GameObject* o = other.Get()) KeepClearOf(*o, *nav);
}

namespace {

bool Walking(const Engine::GameObject& o) {
    const auto* walk = o.FindComponent<Player::CharacterMovement>();
    return walk && walk->IsMoving;
}

}  // namespace

void AIController::KeepClearOf(const Engine::GameObject& other, const Engine::NavMesh& nav) {
    const Engine::Vector3 from = other.placement().position(), at = position();
    Engine::Vector3 away{at.x - from.x, 0, at.z - from.z};
    const float gap = glm::length(away);
    const bool standing = !playerMovement || !playerMovement->IsMoving;
    // With the defaults, at a gap of 0.9 a walking NPC is done here, while a standing one goes on
    // because 0.9 is inside GiveWay.
    if (gap >= PersonalSpace && (gap >= GiveWay || !standing)) return;
    const Engine::Quaternion turn = other.placement().rotation();
    // Straight on top of the other: step aside to its right rather than nowhere.
    away = gap > 1e-4f ? away / gap : turn * Engine::Vector3(1, 0, 0);
    Engine::NavPoint hit;
    const Engine::Vector3 ahead = turn * Engine::Vector3(0, 0, 1);
    // A positive dot product means the other faces the NPC; one walking off with its back turned
    // causes no step.
    if (standing && playerMovement && gap < GiveWay && glm::dot(ahead, away) > 0 && Walking(other)) {
        // Pushed while standing, the NPC would slide in its standing pose; it
        // steps off the walker's line instead, to the side it stands on.
        Engine::Vector3 side{ahead.z, 0, -ahead.x};
        // For a walker facing +z, side starts as (1, 0, 0). An NPC at away (-0.6, 0, 0.8) gives
        // -0.6, so side flips to (-1, 0, 0) and the NPC need not cross the walker's line.
        if (glm::dot(side, away) < 0) side = -side;
        if (nav.SnapToMesh(at + side * GiveWay, GiveWay, Engine::kAllNavAreas, hit)) {
            MoveTo(hit.position);
            // The NPC was standing, and MoveTo sets IsMoving only when it finds a path, so a
            // failed search leaves this false and Stand is not held off.
            givingWay = playerMovement->IsMoving;
        }
    }
    // Measured from the other character: at a gap of 0.3 the NPC is put 0.6 out in the same
    // direction, then snapped. With no mesh point in reach it stays put.
    if (gap < PersonalSpace && nav.SnapToMesh(from + away * PersonalSpace, PersonalSpace, Engine::kAllNavAreas, hit))
        placement().SetPosition(hit.position);
}

void AIController::MoveTo(Engine::Vector3 target) {
    const auto* nav = world().GetSystem<Engine::NavMesh>();
    // The path is computed before playerMovement is tested, so the agent gets it even when the
    // object has no movement.
    if (nav && nav->CalculatePath(position(), target, Engine::kAllNavAreas, navMeshPath) && playerMovement) {
        playerMovement->IsMoving = true;
        playerMovement->Waypoints = navMeshPath.corners();  // keeps the movement's storage
        playerMovement->PositionOnPath = 0;
    }
    if (Engine::NavWalker* agent = NavigationAgent.Get()) agent->SetPath(navMeshPath);
}

void AIController::Stand() {
    if (!playerMovement) return;
    // The flag clears itself once the sidestep is over and IsMoving has dropped. Until then a wait
    // that calls Stand every frame cannot cut the step short.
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
