#pragma once
// Allocations of the whole process so far, as the allocation-counting preload
// (allocation_preload.cpp, LD_PRELOAD) counts them; absent without it.
#include <cstdint>
#include <dlfcn.h>
#include <optional>

namespace QuillfenBench {

struct AllocationCount {
    std::uint64_t blocks = 0;  ///< Allocations made.
    std::uint64_t bytes = 0;   ///< Bytes asked for.
};

/// The counts so far, or none when the run has no preload.
inline std::optional<AllocationCount> AllocationsSoFar() {
    using Read = void (*)(std::uint64_t*, std::uint64_t*);
    static const Read read = reinterpret_cast<Read>(dlsym(RTLD_DEFAULT, "QuillfenAllocationsSoFar"));
    if (!read) return std::nullopt;
    AllocationCount c;
    read(&c.blocks, &c.bytes);
    return c;
}

}  // namespace QuillfenBench
