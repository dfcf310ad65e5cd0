/*
 * Runs coroutines in slots and resumes each when its wait is over. Start runs a routine to its
 * first wait; the awaiters then call the Wait functions or Until, which record the wait through
 * Begin and queue it. RunFramePhase resumes listed and timed waits, and RunEndOfFramePhase those
 * for the frame's end. Both go through Resume, which hands ended, stopped or failed routines to
 * Finish. An exception from a routine is held in failure until the phase or Start rethrows it.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/component.h"
#include "engine/scene/scene_load.h"
#include "engine/time/time.h"

namespace Engine {

namespace {
// The low 24 bits of an id are the slot, the rest a serial number: serial 3 in slot 2 gives 3 ×
// 16777216 + 2 = 50331650.
constexpr int kSlotBits = 24;
constexpr std::uint64_t kSlotMask = (1ull << kSlotBits) - 1;
// Game time is summed from float frame times; a hair of slack keeps a wait of
// exactly N frames from slipping to N + 1 on rounding.
constexpr double kTimeSlack = 1e-6;

/// Heap order: the soonest end on top, ties in the order the waits began.
bool Later(const auto& a, const auto& b) { return a.until > b.until || (a.until == b.until && a.serial > b.serial); }
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : clock(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries)
        if (e.handle) e.handle.destroy();
}

// Comparing the whole id rejects old handles: once a slot is reused, its entry carries a newer
// serial. Gives -1 for 0, unknown or finished ids.
std::int64_t RoutineScheduler::Find(std::uint64_t id) const {
    const std::uint64_t slot = id & kSlotMask;
    if (id == 0 || slot >= entries.size() || entries[slot].id != id) return -1;
    return static_cast<std::int64_t>(slot);
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    const std::int64_t slot = Find(id);
    return slot >= 0 && !wakes[static_cast<std::size_t>(slot)].stopRequested;
}

// Takes over the coroutine; an empty routine gives an empty handle. The routine may already have
// finished when the handle is returned, which then reads as not running.
RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        // Both tables grow together, since one slot number indexes both.
        slot = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
        wakes.emplace_back();
    }
    const std::uint64_t id = (++serial << kSlotBits) | slot;
    entries[slot] = Entry{h, id, owner, 0, nullptr, nullptr};
    wakes[slot] = Wake{};
    // Must be set before Resume, because the awaiters reach the scheduler and the id through the
    // promise.
    h.promise().scheduler = this;
    h.promise().id = id;
    ++running;
    if (owner) ++owner->routineCount;
    Resume(slot);
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
    return {this, id};
}

void RoutineScheduler::Stop(std::uint64_t id) {
    const std::int64_t slot = Find(id);
    if (slot < 0) return;
    Wake& w = wakes[static_cast<std::size_t>(slot)];
    // A coroutine cannot be destroyed while it runs, so one that stops itself is only flagged, and
    // Resume finishes it at its next suspension.
    if (w.executing) w.stopRequested = true;
    else Finish(static_cast<std::uint32_t>(slot));
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Goes by index because Stop can resume waiting routines, which may start others and grow the
    // table.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id && entries[i].owner == owner) Stop(entries[i].id);
}

RoutineScheduler::Wake& RoutineScheduler::Begin(std::uint64_t id, Wait wait) {
    const auto slot = static_cast<std::uint32_t>(Find(id));
    Wake& w = wakes[slot];
    w.wait = wait;
    w.frame = clock.framesBegun();
    w.serial = ++waitSerial;
    // Timed waits are left out here: WaitSeconds puts them in a heap once their end is known.
    if (wait != Wait::Seconds && wait != Wait::Realtime)
        (wait == Wait::EndOfFrame ? endOfFrame : listed).push_back({0, w.serial, slot});
    return w;
}

void RoutineScheduler::WaitNextFrame(std::uint64_t id) { Begin(id, Wait::NextFrame); }

void RoutineScheduler::WaitSeconds(std::uint64_t id, float seconds, bool realtime) {
    Wake& w = Begin(id, realtime ? Wait::Realtime : Wait::Seconds);
    // A wait of 0.5 begun at time 2.0 ends at 2.5.
    w.until = (realtime ? clock.realElapsed() : clock.time()) + seconds;
    auto& heap = realtime ? realtimed : timed;
    heap.push_back({w.until, w.serial, static_cast<std::uint32_t>(id & kSlotMask)});
    std::push_heap(heap.begin(), heap.end(), [](const Queued& a, const Queued& b) { return Later(a, b); });
}

void RoutineScheduler::WaitEndOfFrame(std::uint64_t id) {
    Wake& w = Begin(id, Wait::EndOfFrame);
    // This frame's end when it is still ahead, else the next frame's.
    w.frame += (inFrame && !endOfFrameStarted) ? 0 : 1;
}

// Keeps only the pointer, so the condition must outlive the wait; in a co_await it does, as the
// awaiter lives in the suspended coroutine.
void RoutineScheduler::Until(std::uint64_t id, const std::function<bool()>* condition) {
    Begin(id, Wait::Until);
    entries[id & kSlotMask].condition = condition;
}

void RoutineScheduler::WaitRoutine(std::uint64_t id, std::uint64_t target) {
    Begin(id, Wait::Routine);
    entries[id & kSlotMask].target = target;
}

void RoutineScheduler::WaitOperation(std::uint64_t id, const SceneLoad* operation) {
    Begin(id, Wait::Operation);
    entries[id & kSlotMask].operation = operation;
}

bool RoutineScheduler::Due(std::size_t slot) const {
    const Wake& w = wakes[slot];
    if (w.executing || w.stopRequested) return false;
    switch (w.wait) {
        // A wait begun in frame 7 is due from frame 8 on.
        case Wait::NextFrame: return clock.framesBegun() > w.frame;
        case Wait::Until: return clock.framesBegun() > w.frame && (*entries[slot].condition)();
        // Holds as soon as the target has been asked to stop, even if it is still executing.
        case Wait::Routine: return !IsRunning(entries[slot].target);
        case Wait::Operation: return entries[slot].operation->isDone();
        default: return false;
    }
}

void RoutineScheduler::RunFramePhase() {
    // Lets Finish resume waiting routines directly.
    inFramePhase = true;
    // Listed waits: each is tested once; what is not due (or begins now) waits for the next frame.
    std::swap(listed, scratch);
    for (std::size_t i = 0; i < scratch.size() && !failure; ++i) {
        const Queued q = scratch[i];
        // Queue entries can outlive their waits, since Finish resumes waiters and clears slots
        // without removing them from the queues.
        if (!Current(q)) continue;
        if (Due(q.slot)) Resume(q.slot);
        else listed.push_back(q);
    }
    scratch.clear();
    // Timed waits: pop whatever has ended; a wait begun in this very frame goes back for the next.
    auto later = [](const Queued& a, const Queued& b) { return Later(a, b); };
    for (int realtime = 0; realtime < 2 && !failure; ++realtime) {
        auto& heap = realtime ? realtimed : timed;
        const double now = (realtime ? clock.realElapsed() : clock.time()) + kTimeSlack;
        while (!heap.empty() && heap.front().until <= now && !failure) {
            std::pop_heap(heap.begin(), heap.end(), later);
            const Queued q = heap.back();
            heap.pop_back();
            if (!Current(q)) continue;
            const Wake& w = wakes[q.slot];
            if (w.executing || w.stopRequested) continue;
            // A zero-second wait begun in this frame has already ended. Setting it aside until the
            // heap is drained keeps a routine that repeats such waits from looping here forever.
            if (clock.framesBegun() > w.frame) Resume(q.slot);
            else scratch.push_back(q);
        }
        for (const Queued& q : scratch) {
            heap.push_back(q);
            std::push_heap(heap.begin(), heap.end(), later);
        }
        scratch.clear();
    }
    inFramePhase = false;
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
}

void RoutineScheduler::RunEndOfFramePhase() {
    // Set before anything resumes, so that an end-of-frame wait begun from here on counts for the
    // next frame: in frame 7 it records 8 and is put back below.
    endOfFrameStarted = true;
    const std::int64_t frame = clock.framesBegun();
    std::swap(endOfFrame, scratch);
    for (std::size_t i = 0; i < scratch.size() && !failure; ++i) {
        const Queued q = scratch[i];
        if (!Current(q)) continue;
        const Wake& w = wakes[q.slot];
        if (!w.executing && !w.stopRequested && w.frame <= frame) Resume(q.slot);
        else endOfFrame.push_back(q);
    }
    scratch.clear();
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    // Copied out because the tables may move during the call.
    Routine::Handle h = entries[slot].handle;
    wakes[slot].wait = Wait::None;
    wakes[slot].executing = true;
    h.resume();
    // The tables may have grown (and moved) while the routine ran.
    Wake& w = wakes[slot];
    w.executing = false;
    // The first error is kept. It must be read before Finish, which destroys the promise holding
    // it.
    if (h.promise().error && !failure) failure = h.promise().error;
    if (h.done() || w.stopRequested || h.promise().error) Finish(slot);
}

void RoutineScheduler::Finish(std::uint32_t slot) {
    Entry& e = entries[slot];
    const std::uint64_t id = e.id;
    Routine::Handle h = e.handle;
    if (e.owner) --e.owner->routineCount;
    // The slot is cleared and freed before destroy runs the destructors of the routine's locals,
    // so these already see the routine as finished.
    e = Entry{};
    wakes[slot] = Wake{};
    freeSlots.push_back(slot);
    --running;
    h.destroy();
    // Inside the routine phase, whoever waited for this routine goes on in the same frame.
    if (!inFramePhase) return;
    // This can chain: if A waits for B and B for C, the end of C resumes B, and if B then ends, A
    // resumes too.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (wakes[i].wait == Wait::Routine && entries[i].target == id && !wakes[i].executing)
            Resume(static_cast<std::uint32_t>(i));
}

}  // namespace Engine
