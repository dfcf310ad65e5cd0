/*
 * Input for the rename: the walker with its former lifecycle methods, accessors, frame timing and
 * mesh query, in the same control flow as the result.
 */
#include "engine/nav/nav_mesh_agent.h"

void NavMeshAgent::Start() { transform().SetPosition(gameObject()->transform().position()); }

void NavMeshAgent::Update() {
    const float step = world().time().deltaTime() * world().time().timeScale;
    if (!gameObject()->activeInHierarchy() || !IsActiveAndEnabled()) return;
    if (mesh.SamplePosition(transform().TransformPoint({0, 0, step}), 1, kAllNavAreas, hit)) Move(hit);
}
