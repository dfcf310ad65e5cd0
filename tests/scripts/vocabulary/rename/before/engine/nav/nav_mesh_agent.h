#pragma once
// NavMeshAgent walks its object along the mesh; SamplePosition snaps the goal.
#include "engine/core/component.h"
#include "engine/physics/raycast_hit.h"

class NavMeshAgent : public Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool SetDestination(Vector3 goal, NavMeshHit& snapped);
};
