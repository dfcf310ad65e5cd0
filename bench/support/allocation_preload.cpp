// An allocation-counting preload for benchmark runs: every malloc, calloc,
// realloc and aligned allocation of the process (the GL driver's threads
// included) is counted before glibc serves it. Run a benchmark with
//   LD_PRELOAD=build/bench/support/libqf_allocation_preload.so
// and it finds QuillfenAllocationsSoFar (allocation_count.h); without the
// preload nothing is counted and nothing changes.
#include <atomic>
#include <cstddef>
#include <cstdint>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
std::atomic<std::uint64_t> blocks{0};  ///< Allocations made so far.
std::atomic<std::uint64_t> bytes{0};   ///< Their bytes.

void Count(std::size_t size) {
    blocks.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
}
}  // namespace

extern "C" {

__attribute__((visibility("default"))) void QuillfenAllocationsSoFar(std::uint64_t* count, std::uint64_t* size) {
    *count = blocks.load(std::memory_order_relaxed);
    *size = bytes.load(std::memory_order_relaxed);
}

__attribute__((visibility("default"))) void* malloc(std::size_t size) {
    Count(size);
    return __libc_malloc(size);
}
__attribute__((visibility("default"))) void* calloc(std::size_t count, std::size_t size) {
    Count(count * size);
    return __libc_calloc(count, size);
}
__attribute__((visibility("default"))) void* realloc(void* block, std::size_t size) {
    Count(size);
    return __libc_realloc(block, size);
}
__attribute__((visibility("default"))) void* memalign(std::size_t alignment, std::size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}
__attribute__((visibility("default"))) int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Count(size);
    void* block = __libc_memalign(alignment, size);
    if (!block) return 12;  // ENOMEM
    *out = block;
    return 0;
}

}  // extern "C"
