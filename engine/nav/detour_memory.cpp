/*
 * Installs Detour's allocation hooks once per process, which must precede Detour's first
 * allocation so that blocks are freed by the matching function.
 */
#include "engine/nav/detour_memory.h"

#include <DetourAlloc.h>

#include <cstddef>
#include <mutex>
#include <new>

namespace Engine {
namespace {

// Detour expects null on failure, not an exception.
void* DetourAllocate(std::size_t size, dtAllocHint) { return ::operator new(size, std::nothrow); }
void Release(void* p) { ::operator delete(p); }

}  // namespace

void RouteDetourMemory() {
    static std::once_flag once;
    std::call_once(once, [] { dtAllocSetCustom(DetourAllocate, Release); });
}

}  // namespace Engine
