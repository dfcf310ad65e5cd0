/*
 * Walks a character along navigation mesh paths and records its past and expected directions. A
 * screen tap or a world position becomes a list of corners; each frame then steps towards the next
 * corner, turns the character that way and updates the trajectory from the new position.
 * PositionOnPath is the corner last reached and the one after it is the goal, while IsMoving tells
 * walking from having arrived. OnBegin prepares the save keys and the trajectory's size, so it has
 * to run before saving, loading or walking.
 */
#include "player/character_movement.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "player/camera_follow.h"

namespace Quillfen::Player {
namespace {

constexpr const char* kPlayerObjectName = "PlayerController";

// Steps at most maxStep and never past the goal: from (0, 0, 0) to (3, 0, 4) the gap is 5, so a
// step of 2 ends at (1.2, 0, 1.6). The test for length 0 prevents a division by zero.
Engine::Vector3 MoveTowards(Engine::Vector3 from, Engine::Vector3 to, float maxStep) {
    const Engine::Vector3 gap = to - from;
    const float length = glm::length(gap);
    if (length <= maxStep || length == 0) return to;
    return from + gap / length * maxStep;
}

Engine::Vector2 Horizontal(Engine::Vector3 v) { return {v.x, v.z}; }

}  // namespace

void CharacterMovement::Describe(Engine::TypeBuilder<CharacterMovement>& t) {
    t.Base<Engine::Component>();
    t.Field("MovementSpeed", &CharacterMovement::MovementSpeed);
    t.Field("RotationSpeed", &CharacterMovement::RotationSpeed);
    t.Field("Acceleration", &CharacterMovement::Acceleration);
    t.Field("TrajectoryLength", &CharacterMovement::TrajectoryLength);
    t.Field("waypointDeadzone", &CharacterMovement::waypointDeadzone);
    t.Field("Waypoints", &CharacterMovement::Waypoints);
    t.Field("PositionOnPath", &CharacterMovement::PositionOnPath);
    t.Field("Trajectory", &CharacterMovement::Trajectory);
    t.Field("previousPosition", &CharacterMovement::previousPosition);
    t.Field("targetDir", &CharacterMovement::targetDir);
    t.Field("IsMoving", &CharacterMovement::IsMoving);
    t.Field("PlayerCanMove", &CharacterMovement::PlayerCanMove);
    t.Field("PositionOfPlayer", &CharacterMovement::PositionOfPlayer);
    t.Field("SaveManager", &CharacterMovement::SaveManager);
    t.Field("UnreachableEvent", &CharacterMovement::UnreachableEvent);
    t.Field("posID", &CharacterMovement::posID);
    t.Field("rotID", &CharacterMovement::rotID);
    t.Method("CanMove", &CharacterMovement::CanMove);
}

// Corner 0 is taken as the place the character stands on, so walking starts towards corner 1.
// walkSpeed is not touched: a new path chosen while walking goes on at the speed already reached.
void CharacterMovement::TakeCorners() {
    IsMoving = true;
    Waypoints = navMeshPath.corners();  // keeps Waypoints' storage: no allocation once it has room
    PositionOnPath = 0;
}

// The ray through the tapped pixel gives a point in the world, and the path to it may cross the
// tap area alone. When no path is found, Waypoints keeps its corners and the character finishes
// the walk it was on.
void CharacterMovement::CalculatePath(Engine::Vector2 inputScreenPosition) {
    const Engine::Camera* camera = mainCamera.Get();
    const auto* physics = world().GetSystem<Engine::Physics::PhysicsWorld>();
    const auto* nav = world().GetSystem<Engine::NavMesh>();
    if (!camera || !physics || !nav) return;
    const Engine::Ray ray = camera->RayThroughScreen(inputScreenPosition);
    Engine::Physics::RayHit hit;
    if (!physics->Raycast(ray.origin, ray.direction, hit)) return ReportUnreachable();
    const int area = nav->GetAreaFromName(kTapArea);
    if (area < 0) {
        // A mesh that is not loaded yet has no areas to find, so the warning waits for a loaded
        // one. The flag keeps further taps from repeating it.
        if (nav->loaded() && !reportedNoTapArea) {
            Engine::Log::Warning("CharacterMovement: the navigation mesh has no area \"Terrain\"; taps find no path",
                                 this);
            reportedNoTapArea = true;
        }
        return;
    }
    // The mask holds one bit per area: area 3 gives 1 << 3 = 8.
    if (!nav->CalculatePath(placement().position(), hit.point, 1 << area, navMeshPath)) return ReportUnreachable();
    TakeCorners();
    // The path may end short of the tap. It is walked all the same, and the event tells that the
    // tapped point itself is out of reach. Heights are ignored, so a hit lying above or below the
    // mesh does not count as a miss.
    if (glm::distance(Horizontal(Waypoints.back()), Horizontal(hit.point)) > kReachTolerance) ReportUnreachable();
}

void CharacterMovement::ReportUnreachable() {
    if (Events::GameEvent* e = UnreachableEvent.Get()) e->Raise();
}

// Walks to a world position across any area. When no path leads there, the nearest mesh point
// within kNearestPointRadius is tried; if that fails too, the earlier path stays. Unlike a tap,
// this raises no event.
void CharacterMovement::CalculatePath(Engine::Vector3 TransformPosition) {
    const Engine::Vector3 position = placement().position();
    // Already there: a path this short would end as soon as it began.
    if (glm::distance(position, TransformPosition) < waypointDeadzone) {
        IsMoving = false;
        return;
    }
    const auto* nav = world().GetSystem<Engine::NavMesh>();
    if (!nav) return;
    if (nav->CalculatePath(position, TransformPosition, Engine::kAllNavAreas, navMeshPath)) {
        TakeCorners();
        return;
    }
    Engine::NavPoint nearest;
    if (!nav->SnapToMesh(TransformPosition, kNearestPointRadius, Engine::kAllNavAreas, nearest)) return;
    if (nav->CalculatePath(position, nearest.position, Engine::kAllNavAreas, navMeshPath)) TakeCorners();
}

// Call it once per frame, as each call adds to walkSpeed. With a full speed of 2, an acceleration
// of 8 and frames of 0.1 s it returns 0.8, 1.6 and then 2, where the cap holds.
float CharacterMovement::StepSpeed(float dt) {
    const float full = MovementSpeed.Value();
    // Settling onto the last corner after arriving, or no acceleration authored: full speed.
    if (!IsMoving || Acceleration <= 0) {
        walkSpeed = 0;
        return full;
    }
    // When MovementSpeed drops below the current speed, the cap takes effect at once, without
    // slowing down gradually.
    walkSpeed = std::min(full, walkSpeed + Acceleration * dt);
    return walkSpeed;
}

// Does one frame's step towards the next corner, then turns, then checks for arrival. At most one
// corner is passed per frame, since a step ends at its goal.
void CharacterMovement::MoveThroughPath(const std::vector<Engine::Vector3>& path) {
    const std::size_t next = static_cast<std::size_t>(PositionOnPath + 1);
    // There is no corner left to aim at, as with the single filler entry that NoPath leaves.
    if (next >= path.size()) return;
    const float dt = world().time().frameSeconds();
    const Engine::Vector3 target = path[next];
    Engine::Transform& t = placement();
    const Engine::Vector3 position = MoveTowards(t.position(), target, StepSpeed(dt) * dt);
    t.SetPosition(position);
    targetDir = target - position;
    // The limit is a squared length, so it stands for 0.00001 units. Closer than that there is no
    // usable direction to look in, and the rotation is kept.
    if (glm::dot(targetDir, targetDir) >= 1e-10f)
        t.SetRotation(Engine::Slerp(t.rotation(), Engine::LookRotation(targetDir, Engine::Vectors::up),
                                    Engine::Clamp01(RotationSpeed.Value() * dt)));
    // Coming within the deadzone counts as reaching the corner, so bends are cut slightly. At the
    // last corner PositionOnPath stays, and the following frames settle the character exactly onto
    // it.
    if (glm::distance(position, target) < waypointDeadzone) {
        if (next + 1 < path.size()) ++PositionOnPath;
        else IsMoving = false;
    }
}

// The middle entry is the present, lower indexes are the past and higher ones the future. Runs
// after MoveThroughPath, so the position already includes this frame's step.
void CharacterMovement::PopulateTrajectory() {
    std::vector<Engine::Vector2>& T = Trajectory;
    const std::size_t n = T.size();
    if (n == 0) return;
    const std::size_t h = n / 2;
    const Engine::Vector3 position = placement().position();

    const Engine::Vector3 d = position - previousPosition;
    const float length = glm::length(d);
    // A smaller move counts as standing still; dividing by a length near zero would turn rounding
    // noise into a full direction.
    const Engine::Vector3 u = length > 1e-5f ? d / length : Engine::Vector3(0);
    // Shifts the past by one, oldest first, so each entry is read before it is overwritten. With 5
    // entries h is 2: T[1] goes to T[0], T[2] to T[1], and the new direction then fills T[2].
    for (std::size_t i = 0; i < h; ++i) T[i] = T[i + 1];
    T[h] = Horizontal(u);

    const float speed = MovementSpeed.Value();
    const float dt = world().time().frameSeconds();
    Engine::Vector3 cursor = position, last = position;
    std::size_t w = static_cast<std::size_t>(PositionOnPath + 1);
    for (std::size_t s = h + 1; s < n; ++s) {
        if (static_cast<std::size_t>(PositionOnPath + 1) >= Waypoints.size()) return;  // no corner: future kept as it was
        // Once arrived, the expected directions are zero.
        if (!IsMoving) {
            T[s] = {0, 0};
            continue;
        }
        const float reach = speed * static_cast<float>(s) * dt;
        const float dw = glm::distance(position, Waypoints[w]);
        if (dw > reach && w + 1 < Waypoints.size()) {
            const Engine::Vector3 along = glm::normalize(Waypoints[w + 1] - Waypoints[w]);
            const Engine::Vector3 p = Waypoints[w] + along * (reach - dw);
            T[s] = Horizontal(p - last);
            cursor = p;
            ++w;
        } else {
            T[s] = Horizontal(placement().forward());
        }
        last = cursor;
    }
    previousPosition = position;
}

// One entry gives MoveThroughPath nothing to walk to, as it starts at the second. The vector keeps
// its storage.
void CharacterMovement::NoPath() { Waypoints.assign(1, Engine::Vectors::zero); }

void CharacterMovement::Save() {
    Quillfen::SaveManager* store = SaveManager.Get();
    if (!store) return;
    store->SaveObject(placement().position(), posID);
    store->SaveObject(placement().rotation(), rotID);
}

void CharacterMovement::Load() {
    const Quillfen::SaveManager* store = SaveManager.Get();
    if (!store) return;
    if (store->HasKey(posID)) {
        // Without a usable place the scene position stays; the saved rotation is restored either
        // way.
        if (const std::optional<Engine::Vector3> position = WalkablePlace(store->Get<Engine::Vector3>(posID)))
            placement().SetPosition(*position);
    }
    if (store->HasKey(rotID)) placement().SetRotation(store->Get<Engine::Quaternion>(rotID));
}

// Returns the place to put the character, or nothing when the saved one is too far from the mesh.
// Without a loaded mesh there is nothing to test against, so the saved place is taken as it is.
std::optional<Engine::Vector3> CharacterMovement::WalkablePlace(Engine::Vector3 saved) const {
    const auto* nav = world().GetSystem<Engine::NavMesh>();
    if (!nav || !nav->loaded()) return saved;
    Engine::NavPoint nearest;
    if (!nav->SnapToMesh(saved, kNearestPointRadius, Engine::kAllNavAreas, nearest)) {
        Engine::Log::Warning("Saved position " + VectorText(saved) + " of '" + entity()->Name() +
                                 "' is far from the navigation mesh; it stays where the scene put it",
                             this);
        return std::nullopt;
    }
    // A small distance is accepted and the exact saved point returned, so loading does not shift a
    // character that stood on the mesh.
    if (glm::distance(nearest.position, saved) <= kSavedPlaceTolerance) return saved;
    Engine::Log::Warning("Saved position " + VectorText(saved) + " of '" + entity()->Name() +
                             "' is off the navigation mesh; it goes to the nearest point " + VectorText(nearest.position),
                         this);
    return nearest.position;
}

void CharacterMovement::OnSetup() {
    // Other objects may carry this component too; the name test keeps them from taking the
    // player's slot.
    if (entity()->Name() == kPlayerObjectName)
        if (Data::GameObjectVariable* slot = PositionOfPlayer.Get()) slot->Value = entity();
}

// The main camera is looked up here and kept for later taps. Activation also lifts an earlier ban
// on moving.
void CharacterMovement::OnActivate() {
    mainCamera = Engine::Camera::Main(world());
    PlayerCanMove = true;
}

void CharacterMovement::OnBegin() {
    const std::string& name = entity()->Name();
    // The keys come from the object's name and must be set before Register and Load. Two objects
    // of the same name would share one saved place.
    posID = name + "_position";
    rotID = name + "_rotation";
    if (Quillfen::SaveManager* store = SaveManager.Get()) store->Register(*this);
    Load();
    // Room for the longest path up front spares an allocation when corners are copied in during
    // play.
    Waypoints.reserve(Engine::NavMeshPath::kMaxCorners);
    NoPath();
    if (TrajectoryLength < 0) {
        Engine::Log::Error("CharacterMovement: TrajectoryLength is " + std::to_string(TrajectoryLength) +
                               ", less than 0; the trajectory holds the present only",
                           this);
        TrajectoryLength = 0;
    }
    // An odd length gives the present a middle entry: 4 becomes 5, with two past and two future
    // entries, and 0 becomes 1.
    if (TrajectoryLength % 2 == 0) ++TrajectoryLength;
    Trajectory.assign(static_cast<std::size_t>(TrajectoryLength), Engine::Vector2(0, 0));
    // Taken after Load, so the jump to a saved place is not recorded as movement.
    previousPosition = placement().position();
}

void CharacterMovement::OnFrame() {
    if (PlayerCanMove) {
        MoveThroughPath(Waypoints);
        PopulateTrajectory();
    } else {
        // Dropping the path on each blocked frame means the character stays put when moving is
        // allowed again, and a tap made in the meantime is forgotten.
        IsMoving = false;
        walkSpeed = 0;
        NoPath();
    }
}

void CharacterMovement::OnTeardown() {
    if (Quillfen::SaveManager* store = SaveManager.Get()) store->Unregister(*this);
}

}  // namespace Quillfen::Player
