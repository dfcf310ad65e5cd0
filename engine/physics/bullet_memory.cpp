/*
 * Points Bullet's allocation hooks at operator new and delete, once per process; a block must be
 * released by the same pair that allocated it, so this has to precede Bullet's first allocation.
 */
#include "engine/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <mutex>
#include <new>

namespace Engine::Physics {
namespace {

void* Allocate(std::size_t size) { return ::operator new(size); }
void Release(void* p) { ::operator delete(p); }

}  // namespace

void RouteBulletMemory() {
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustom(Allocate, Release); });
}

}  // namespace Engine::Physics
