/*
 * Walks an object along the corners of a copied path. SetPath stores the path and picks the first
 * corner to head for; Update then spends each frame's travel distance corner by corner. Reaching
 * the last corner calls ResetPath, so an arrived agent has no path and later updates return at
 * once.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Engine {

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
    t.Base<Component>();
    t.Field("Speed", &NavMeshAgent::speed);
    t.Field("StoppingDistance", &NavMeshAgent::stoppingDistance);
    t.Field("UpdatePosition", &NavMeshAgent::updatePosition);
    t.Field("IsStopped", &NavMeshAgent::isStopped);
    t.Method("Stop", &NavMeshAgent::Stop);
    t.Method("Resume", &NavMeshAgent::Resume);
    t.Method("ResetPath", &NavMeshAgent::ResetPath);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (path.status == NavMeshPathStatus::Invalid || path.corners().empty()) return false;
    current = path;  // copied into the reserved room: no allocation
    // Corner 0 is the start point, so the walk heads for corner 1; a single-corner path heads for
    // corner 0.
    corner = current.corners().size() > 1 ? 1 : 0;
    isStopped = false;
    return true;
}

void NavMeshAgent::ResetPath() {
    current.ClearCorners();
    corner = 0;
}

void NavMeshAgent::Update() {
    if (!updatePosition || isStopped || !hasPath()) return;
    const auto& corners = current.corners();
    Transform& t = transform();
    float budget = speed * world().time().deltaTime();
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
        // At 3.5 units a second and a 0.1 s frame the budget is 0.35: a corner 0.2 away takes 0.2,
        // and the remaining 0.15 goes towards the next one.
        const float step = std::min(budget, d - stopAt);
        t.SetPosition(t.position() + to * (step / d));
        budget -= step;
    }
}

}  // namespace Engine
