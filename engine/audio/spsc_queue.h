#pragma once
// A bounded queue between exactly one producer thread and one consumer
// thread. Push and Pop never block, never allocate and take no lock: the two
// sides meet only through two atomic indices (acquire/release), and each slot
// is touched by one side at a time.
#include <atomic>
#include <cstddef>
#include <memory>

namespace Engine::Audio {

template <class T>
class SpscQueue {
public:
    /// Holds up to `capacity` items; the storage is made here, once.
    explicit SpscQueue(std::size_t capacity) : size(capacity + 1), items(std::make_unique<T[]>(capacity + 1)) {}

    /// Producer side. False (item dropped) when full.
    bool Push(const T& item) {
        const std::size_t w = writeIndex.load(std::memory_order_relaxed);
        const std::size_t next = w + 1 == size ? 0 : w + 1;
        if (next == readIndex.load(std::memory_order_acquire)) return false;
        items[w] = item;
        writeIndex.store(next, std::memory_order_release);
        return true;
    }

    /// Consumer side. False when empty.
    bool Pop(T& out) {
        const std::size_t r = readIndex.load(std::memory_order_relaxed);
        if (r == writeIndex.load(std::memory_order_acquire)) return false;
        out = items[r];
        readIndex.store(r + 1 == size ? 0 : r + 1, std::memory_order_release);
        return true;
    }

private:
    const std::size_t size;
    std::unique_ptr<T[]> items;
    alignas(64) std::atomic<std::size_t> writeIndex{0};
    alignas(64) std::atomic<std::size_t> readIndex{0};
};

}  // namespace Engine::Audio
