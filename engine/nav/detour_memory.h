#pragma once
// Detour allocates through its own hooks (malloc by default). Routing them
// through operator new makes its allocations visible to AllocationCounter.
// Safe to call more than once.

namespace Engine {

void RouteDetourMemory();

}  // namespace Engine
