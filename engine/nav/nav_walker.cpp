/*
 * Spends each frame's travel distance along a stored path, carrying what is left at one corner
 * into the next segment. SetPath picks the corner to head for, OnFrame advances it, and arrival
 * ends in ResetPath, after which OnFrame returns early until a new path is set.
 */
#include "engine/nav/nav_walker.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Engine {

void NavWalker::Describe(TypeBuilder<NavWalker>& t) {
    t.Base<Component>();
    t.Field("Speed", &NavWalker::speed);
    t.Field("StoppingDistance", &NavWalker::stoppingDistance);
    t.Field("UpdatePosition", &NavWalker::updatePosition);
    t.Field("IsStopped", &NavWalker::isStopped);
    t.Method("Stop", &NavWalker::Stop);
    t.Method("Resume", &NavWalker::Resume);
    t.Method("ResetPath", &NavWalker::ResetPath);
}

bool NavWalker::SetPath(const NavMeshPath& path) {
    if (path.status == NavMeshPathStatus::Invalid || path.corners().empty()) return false;
    current = path;  // copied into the reserved room: no allocation
    // The path begins at corner 0, so a longer one heads straight for corner 1; a lone corner is
    // itself the goal.
    corner = current.corners().size() > 1 ? 1 : 0;
    isStopped = false;
    return true;
}

void NavWalker::ResetPath() {
    current.ClearCorners();
    corner = 0;
}

void NavWalker::OnFrame() {
    if (!updatePosition || isStopped || !hasPath()) return;
    const auto& corners = current.corners();
    Transform& t = placement();
    float budget = speed * world().time().frameSeconds();
    while (budget > 0 && corner < static_cast<int>(corners.size())) {
        const Vector3 target = corners[static_cast<std::size_t>(corner)];
        const bool last = corner + 1 == static_cast<int>(corners.size());
        const Vector3 to = target - t.position();
        const float d = glm::length(to);
        const float stopAt = last ? stoppingDistance : 0;
        if (d <= stopAt) {
            if (last) {
                ResetPath();
                return;
            }
            ++corner;
            continue;
        }
        // At speed 3.5 a 0.1 s frame has a budget of 0.35: a middle corner 0.2 away uses 0.2 and
        // leaves 0.15.
        const float step = std::min(budget, d - stopAt);
        t.SetPosition(t.position() + to * (step / d));
        budget -= step;
    }
}

}  // namespace Engine
