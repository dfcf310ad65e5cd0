#pragma once
// A navigation agent: holds the path it was given and whether it is stopped.
// It moves its object only when `updatePosition` is set: then, every frame
// while not stopped, straight along the corners at `speed`.
#include "engine/core/component.h"
#include "engine/nav/nav_mesh_path.h"

namespace Engine {

template <class T> class TypeBuilder;

class NavWalker final : public Component {
public:
    static void Describe(TypeBuilder<NavWalker>& t);

    float speed = 3.5f;             ///< World units per second when it moves its object.
    float stoppingDistance = 0;     ///< Arrival radius around the last corner.
    bool updatePosition = false;    ///< Moves the object along the path; off: it only keeps the path.
    bool isStopped = false;         ///< Set by Stop, cleared by SetPath and Resume.

    /// Takes a copy of the path's corners and status; false (nothing taken) for an invalid path.
    bool SetPath(const NavMeshPath& path);
    const NavMeshPath& path() const { return current; }
    bool hasPath() const { return current.status != NavMeshPathStatus::Invalid && !current.corners().empty(); }
    /// The corner it heads for.
    int nextCorner() const { return corner; }
    /// Stops moving; the path is kept.
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    /// Drops the path.
    void ResetPath();

    void OnFrame() override;

private:
    NavMeshPath current;
    int corner = 0;
};

}  // namespace Engine
