#pragma once
// Counts heap allocations made through operator new on the calling thread, so
// tests can prove that a steady-state frame allocates nothing:
//
//   Engine::AllocationCounter counter;
//   for (int i = 0; i < 1000; ++i) world.Step(0.016f);
//   EXPECT_EQ(counter.Count(), 0u);
//
// The counting operator new lives in alloc_counter.cpp and is linked into every
// program that links the engine.
#include <cstddef>
#include <cstdint>

namespace Engine {

/// Allocations made on this thread since the counter was made.
class AllocationCounter {
public:
    AllocationCounter();
    std::uint64_t Count() const;
    std::uint64_t Bytes() const;

private:
    std::uint64_t startCount;
    std::uint64_t startBytes;
};

/// Bytes currently allocated through operator new by the whole program.
std::size_t HeapBytesInUse();

}  // namespace Engine
