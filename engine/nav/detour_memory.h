#pragma once
// Recast and Detour allocate through their own hooks (malloc by default).
// Routing them through operator new makes their allocations visible to
// AllocationCounter. Safe to call more than once.

namespace Engine {

void RouteDetourMemory();

}  // namespace Engine
