/*
 * The expected result of the rename: a walker that snaps a point one step ahead to the mesh and
 * moves only on a hit.
 */
#include "engine/nav/nav_walker.h"

void NavWalker::OnBegin() { placement().SetPosition(entity()->placement().position()); }

void NavWalker::OnFrame() {
    const float step = world().time().frameSeconds() * world().time().gameSpeed;
    if (!entity()->activeInTree() || !IsLive()) return;
    if (mesh.SnapToMesh(placement().ToWorld({0, 0, step}), 1, kAllNavAreas, hit)) Move(hit);
}
