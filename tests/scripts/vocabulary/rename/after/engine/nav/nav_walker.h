#pragma once
// NavWalker walks its object along the mesh; SnapToMesh snaps the goal.
#include "engine/core/component.h"
#include "engine/physics/ray_hit.h"

class NavWalker : public Component {
public:
    void OnBegin() override;
    void OnFrame() override;
    void OnTeardown() override;
    bool SetDestination(Vector3 goal, NavPoint& snapped);
};
