/*
 * Gives Recast the nothrow operator new and the matching delete as its hooks, once per process, so
 * a failed allocation reaches Recast as null instead of an exception.
 */
#include "engine/navbake/recast_memory.h"

#include <RecastAlloc.h>

#include <cstddef>
#include <mutex>
#include <new>

#include "engine/nav/detour_memory.h"

namespace Engine {
namespace {

void* RecastAllocate(std::size_t size, rcAllocHint) { return ::operator new(size, std::nothrow); }
void Release(void* p) { ::operator delete(p); }

}  // namespace

void RouteRecastMemory() {
    RouteDetourMemory();  // the bake packs its tile with Detour
    static std::once_flag once;
    std::call_once(once, [] { rcAllocSetCustom(RecastAllocate, Release); });
}

}  // namespace Engine
