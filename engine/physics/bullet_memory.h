#pragma once
// Bullet allocates through its own hooks (malloc by default). Routing them
// through operator new makes its allocations visible to AllocationCounter, so
// tests can prove that queries allocate nothing. Safe to call more than once.

namespace Engine::Physics {

void RouteBulletMemory();

}  // namespace Engine::Physics
