#pragma once
// Runs the stepped routines of a World. Each routine sits in one slot of a
// table; the World calls RunFramePhase in the routine phase of each frame and
// RunEndOfFramePhase after rendering. Timed waits sit in a heap ordered by the
// time they end, the others on short lists, so a frame costs what is due, not
// what waits. Waiting and resuming never allocate once the lists have grown.
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/routine/routine.h"

namespace Engine {

class Component;
class Time;
class SceneLoad;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();  ///< Destroys every routine still running.
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `routine` at once up to its first wait. `owner` may be null (a routine of nobody).
    RoutineHandle Start(Routine routine, Component* owner);
    /// Stops a routine (after its current step when it is the one running).
    void Stop(std::uint64_t id);
    void StopAll(const Component* owner);
    bool IsRunning(std::uint64_t id) const;
    /// Routines running now.
    std::size_t Count() const { return running; }

    // Waits, called by the awaitables from inside a routine.
    void WaitNextFrame(std::uint64_t id);
    void WaitSeconds(std::uint64_t id, float seconds, bool realtime);
    void WaitEndOfFrame(std::uint64_t id);
    void Until(std::uint64_t id, const std::function<bool()>* condition);
    void WaitRoutine(std::uint64_t id, std::uint64_t target);
    void WaitOperation(std::uint64_t id, const SceneLoad* operation);

    // Frame phases, called by the World.
    void BeginFrame() { inFrame = true; endOfFrameStarted = false; }
    void RunFramePhase();
    void RunEndOfFramePhase();
    void EndFrame() { inFrame = false; }

private:
    enum class Wait : std::uint8_t { None, NextFrame, Seconds, Realtime, EndOfFrame, Until, Routine, Operation };
    /// What a slot waits for: the part the frame phases scan, kept apart and small.
    struct Wake {
        std::int64_t frame = 0;       ///< Frame in which the wait began (end of frame: the frame to resume in).
        double until = 0;             ///< Seconds waits: time to reach.
        std::uint64_t serial = 0;     ///< Names this one wait; queue items of older waits are stale.
        Wait wait = Wait::None;       ///< What it waits for; None for a free slot or a running routine.
        bool executing = false;       ///< Inside resume() right now.
        bool stopRequested = false;   ///< Stopped while executing; ends when it suspends.
    };
    /// The rest of a slot.
    struct Entry {
        Routine::Handle handle;                           ///< Null for a free slot.
        std::uint64_t id = 0;                             ///< 0 for a free slot.
        Component* owner = nullptr;                       ///< Component the routine runs on, if any.
        std::uint64_t target = 0;                         ///< Routine waits: the awaited routine.
        const std::function<bool()>* condition = nullptr; ///< Until: the condition, alive in the waiting frame.
        const SceneLoad* operation = nullptr;             ///< Operation waits: the load.
    };

    /// A slot in a wait queue, valid while the slot's wait has the same serial.
    struct Queued {
        double until;           ///< Timed waits: the time they end (the heap's order).
        std::uint64_t serial;   ///< Wake::serial when queued.
        std::uint32_t slot;     ///< The waiting routine.
    };
    bool Current(const Queued& q) const { return wakes[q.slot].serial == q.serial; }

    /// The slot of a live routine, -1 when it has ended.
    std::int64_t Find(std::uint64_t id) const;
    Wake& Begin(std::uint64_t id, Wait wait);  ///< Marks a wait starting now.
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    bool Due(std::size_t slot) const;

    const Time& clock;
    std::vector<Wake> wakes;      ///< Per slot.
    std::vector<Entry> entries;   ///< Per slot.
    std::vector<Queued> timed, realtimed;  ///< Heaps of seconds waits (game and real time), soonest first.
    std::vector<Queued> listed;   ///< Next-frame, condition, routine and load waits.
    std::vector<Queued> endOfFrame;  ///< End-of-frame waits.
    std::vector<Queued> scratch;  ///< The list being worked through, kept to avoid reallocating.
    std::uint64_t waitSerial = 0;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t serial = 0;
    std::size_t running = 0;
    bool inFrame = false;
    bool endOfFrameStarted = false;
    bool inFramePhase = false;
    std::exception_ptr failure;  ///< A routine threw; rethrown once its step is over.
};

}  // namespace Engine
