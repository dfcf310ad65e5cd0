#pragma once
// Counts the lock calls a thread makes: this test program defines the C
// library's lock functions (mutexes, read-write locks, spin locks, condition
// waits, semaphores) itself, counts each call on the calling thread and hands
// it on to the real one. std::mutex, std::shared_mutex, std::condition_variable
// and everything else built on them pass through here.
//
//   AudioTest::LockCounter locks;
//   for (int i = 0; i < 10000; ++i) sound->RenderOffline(block.data(), 1);
//   EXPECT_EQ(locks.Count(), 0u);
#include <cstdint>

namespace AudioTest {

/// Lock calls made on this thread since the counter was made.
class LockCounter {
public:
    LockCounter();
    std::uint64_t Count() const;

private:
    std::uint64_t start;
};

}  // namespace AudioTest
