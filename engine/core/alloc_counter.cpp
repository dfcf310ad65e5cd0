// The program's global operator new and delete: plain malloc and free, plus a
// per-thread count of allocations (for AllocationCounter) and a process-wide
// count of bytes in use (for HeapBytesInUse).
#include "engine/core/alloc_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Both only ever grow: Release leaves them alone, so memory allocated and freed again within a
// measurement still counts.
thread_local std::uint64_t threadCount = 0;
thread_local std::uint64_t threadBytes = 0;
std::atomic<std::size_t> bytesInUse{0};

void* Allocate(std::size_t size, std::size_t alignment) {
    // malloc(0) may return null, which the callers would take for a failed allocation.
    if (size == 0) size = 1;
    void* p = nullptr;
    // malloc already aligns to max_align_t; beyond that posix_memalign is needed, whose blocks
    // free() accepts as well.
    if (alignment <= alignof(std::max_align_t)) p = std::malloc(size);
    else if (posix_memalign(&p, alignment, size) != 0) p = nullptr;
    if (!p) return nullptr;
    ++threadCount;
    threadBytes += size;
    // Usable size, not the requested one, because Release can ask for the same figure again;
    // relaxed order is enough for a total that guards no other data.
    bytesInUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed);
    return p;
}

void Release(void* p) noexcept {
    if (!p) return;
    // Must come before free: the size can only be asked of a live block.
    bytesInUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    for (;;) {
        if (void* p = Allocate(size, alignment)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        // The handler is expected to free memory, install another handler, throw or end the
        // program; one that just returns is called again after each failed try.
        handler();
    }
}
}  // namespace

namespace Engine {

AllocationCounter::AllocationCounter() : startCount(threadCount), startBytes(threadBytes) {}
// Meaningful only on the thread that made the counter, since threadCount is the calling thread's
// own.
std::uint64_t AllocationCounter::Count() const { return threadCount - startCount; }
std::uint64_t AllocationCounter::Bytes() const { return threadBytes - startBytes; }

std::size_t HeapBytesInUse() { return bytesInUse.load(std::memory_order_relaxed); }

}  // namespace Engine

constexpr std::size_t kDefaultAlign = alignof(std::max_align_t);

void* operator new(std::size_t size) { return AllocateOrThrow(size, kDefaultAlign); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kDefaultAlign); }
// Calls Allocate directly, as a bad_alloc leaving a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kDefaultAlign); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kDefaultAlign); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}

// All forms can ignore size and alignment, since Release asks the allocator for the size and free
// takes either kind of block.
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
