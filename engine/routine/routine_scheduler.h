#pragma once
// Runs the stepped routines of a World. Each routine sits in one slot of a
// table together with what it waits for; the World calls RunFramePhase in the
// routine phase of each frame and RunEndOfFramePhase after rendering. Waiting
// and resuming never allocate, so a frame full of waiting routines costs one
// pass over the table.
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/routine/routine.h"

namespace Engine {

class Component;
class Time;
class AsyncOperation;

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
    void WaitUntil(std::uint64_t id, const std::function<bool()>* condition);
    void WaitRoutine(std::uint64_t id, std::uint64_t target);
    void WaitOperation(std::uint64_t id, const AsyncOperation* operation);

    // Frame phases, called by the World.
    void BeginFrame() { inFrame = true; endOfFrameStarted = false; }
    void RunFramePhase();
    void RunEndOfFramePhase();
    void EndFrame() { inFrame = false; }

private:
    enum class Wait : std::uint8_t { None, NextFrame, Seconds, Realtime, EndOfFrame, Until, Routine, Operation };
    struct Entry {
        Routine::Handle handle;                           ///< Null for a free slot.
        std::uint64_t id = 0;                             ///< 0 for a free slot.
        Component* owner = nullptr;                       ///< Component the routine runs on, if any.
        Wait wait = Wait::None;                           ///< What it waits for.
        std::int64_t frame = 0;                           ///< Frame in which the wait began (end of frame: the frame to resume in).
        double until = 0;                                 ///< Seconds waits: time to reach.
        std::uint64_t target = 0;                         ///< Routine waits: the awaited routine.
        const std::function<bool()>* condition = nullptr; ///< WaitUntil: the condition, alive in the waiting frame.
        const AsyncOperation* operation = nullptr;        ///< Operation waits: the load.
        bool executing = false;                           ///< Inside resume() right now.
        bool stopRequested = false;                       ///< Stopped while executing; ends when it suspends.
    };

    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    bool Due(const Entry& e) const;

    const Time& clock;
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t serial = 0;
    std::size_t running = 0;
    bool inFrame = false;
    bool endOfFrameStarted = false;
    bool inFramePhase = false;
    std::exception_ptr failure;  ///< A routine threw; rethrown once its step is over.
};

}  // namespace Engine
