#pragma once
// Recast, like Detour, allocates through its own hooks: the bake routes both
// through operator new, so AllocationCounter sees them. Safe to call more than once.

namespace Engine {

void RouteRecastMemory();

}  // namespace Engine
