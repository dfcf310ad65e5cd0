#pragma once
// Walks a character along a path on the navigation mesh: every frame a step
// towards the next corner, a turn towards it, and a rebuilt trajectory (past
// movement directions and the predicted coming movement) for the motion
// search. Destinations come as a screen point (cast into the world, path over
// the "Terrain" area only) or as a world position (path over every area, or to
// the nearest mesh point within 100 units). Saves position and rotation.
//
// The trajectory is an odd-length array T of N = TrajectoryLength entries,
// each the (world x, world z) part of a vector: T[N/2] is the present
// movement direction, earlier entries the past (oldest first), later ones the
// future (nearest first). The future entries are displacements towards the
// path's corners, or the character's forward direction where no corner follows.
#include <optional>
#include <string>
#include <vector>

#include "core/data/float_reference.h"
#include "core/data/game_object_variable.h"
#include "core/events/game_event.h"
#include "core/save/savable.h"
#include "core/save/save_manager.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/nav/nav_mesh_path.h"

namespace Engine {
class Camera;
template <class T> class TypeBuilder;
}  // namespace Engine

namespace Quillfen::Player {

class CharacterMovement : public Engine::Component, public ISavable {
public:
    static void Describe(Engine::TypeBuilder<CharacterMovement>& t);

    /// How far from a world destination (or a saved position) the nearest mesh point may lie.
    static constexpr float kNearestPointRadius = 100;
    /// How far off the mesh a saved position may lie and still be taken as it is, in metres.
    static constexpr float kSavedPlaceTolerance = 0.5f;
    /// The only area a tapped destination may be reached over.
    static constexpr const char* kTapArea = "Terrain";
    /// How far (across the ground, world units) a path may end from the tapped point and still reach it.
    static constexpr float kReachTolerance = 0.5f;

    Engine::Ref<Engine::Camera> mainCamera;   ///< The scene's main camera, looked up on every activation.
    Data::FloatReference MovementSpeed;       ///< Walking speed, world units per second.
    Data::FloatReference RotationSpeed;       ///< RotationSpeed × frame time is the fraction of the remaining turn per frame.
    /// How quickly a walk from standing reaches MovementSpeed, world units per second²; 0 or less starts it at
    /// full speed. Lets the first steps catch up with the character instead of sliding under her.
    float Acceleration = 0;
    int TrajectoryLength = 0;                 ///< Trajectory entries; made odd at start (an even length gains one).
    float waypointDeadzone = 0;               ///< Arrival radius around a corner, world units.
    Engine::NavMeshPath navMeshPath;          ///< Result object of the path queries, reused.
    std::vector<Engine::Vector3> Waypoints;   ///< Corners of the current path: start first, destination last.
    int PositionOnPath = 0;                   ///< The corner the character comes from; it heads for the next one.
    std::vector<Engine::Vector2> Trajectory;  ///< The trajectory, TrajectoryLength entries.
    Engine::Vector3 previousPosition{0, 0, 0};  ///< Position when the trajectory was last completed.
    Engine::Vector3 targetDir{0, 0, 0};       ///< From the character to the corner it heads for, after this frame's step.
    bool IsMoving = false;                    ///< Following a path towards its destination.
    bool PlayerCanMove = false;               ///< Movement switch; set on every activation.
    Engine::Ref<Data::GameObjectVariable> PositionOfPlayer;  ///< Filled with the player's own object ("PlayerController").
    Engine::Ref<Quillfen::SaveManager> SaveManager;          ///< The save store.
    Engine::Ref<Events::GameEvent> UnreachableEvent;         ///< Raised when a tapped point cannot be reached.
    std::string posID;                        ///< Save key of the position ("<name>_position").
    std::string rotID;                        ///< Save key of the rotation ("<name>_rotation").

    /// Casts the screen point (pixels) from the main camera into the physics world and,
    /// when it hits, starts a path to the hit point over the "Terrain" area. A point
    /// the path cannot reach (on an obstacle, in water, beyond the road, or nothing
    /// hit at all) raises UnreachableEvent; she still walks as near as she can get.
    void CalculatePath(Engine::Vector2 inputScreenPosition);
    /// Starts a path to the world position over every area, or to the nearest mesh
    /// point within 100 units of it; a destination within the deadzone only stops.
    void CalculatePath(Engine::Vector3 TransformPosition);
    /// Sets PlayerCanMove (wired responses).
    void CanMove(bool can) { PlayerCanMove = can; }

    void Save() override;
    /// Puts the character at its saved place and turn; a place off the navigation mesh goes to the
    /// nearest mesh point, one far from it (or none) leaves the scene's placement, with a warning.
    void Load() override;

    void OnSetup() override;
    void OnActivate() override;
    void OnBegin() override;
    void OnFrame() override;
    void OnTeardown() override;

private:
    /// `saved`, the nearest mesh point to it, or nothing when it is too far from the mesh.
    std::optional<Engine::Vector3> WalkablePlace(Engine::Vector3 saved) const;
    void TakeCorners();
    void MoveThroughPath(const std::vector<Engine::Vector3>& path);
    void PopulateTrajectory();
    void NoPath();
    void ReportUnreachable();

    /// The speed of this frame's step: MovementSpeed, or on the way up to it while a walk from standing
    /// accelerates.
    float StepSpeed(float dt);

    bool reportedNoTapArea = false;  ///< The mesh's lack of a "Terrain" area was logged.
    float walkSpeed = 0;             ///< Speed reached since the walk began, world units per second.
};

}  // namespace Quillfen::Player
