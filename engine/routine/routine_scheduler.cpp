#include "engine/routine/routine_scheduler.h"

#include <utility>

#include "engine/core/component.h"
#include "engine/scene/async_operation.h"
#include "engine/time/time.h"

namespace Engine {

namespace {
constexpr int kSlotBits = 24;
constexpr std::uint64_t kSlotMask = (1ull << kSlotBits) - 1;
// Game time is summed from float frame times; a hair of slack keeps a wait of
// exactly N frames from slipping to N + 1 on rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : clock(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries)
        if (e.handle) e.handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    const std::uint64_t slot = id & kSlotMask;
    if (id == 0 || slot >= entries.size() || entries[slot].id != id) return nullptr;
    return &entries[slot];
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    const Entry* e = Find(id);
    return e && !e->stopRequested;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
    }
    const std::uint64_t id = (++serial << kSlotBits) | slot;
    Entry& e = entries[slot];
    e = Entry{};
    e.handle = h;
    e.id = id;
    e.owner = owner;
    h.promise().scheduler = this;
    h.promise().id = id;
    ++running;
    if (owner) ++owner->routineCount;
    Resume(slot);
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
    return {this, id};
}

void RoutineScheduler::Stop(std::uint64_t id) {
    Entry* e = Find(id);
    if (!e) return;
    if (e->executing) e->stopRequested = true;
    else Finish(static_cast<std::uint32_t>(id & kSlotMask));
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id && entries[i].owner == owner) Stop(entries[i].id);
}

void RoutineScheduler::WaitNextFrame(std::uint64_t id) {
    Entry& e = *Find(id);
    e.wait = Wait::NextFrame;
    e.frame = clock.frameCount();
}

void RoutineScheduler::WaitSeconds(std::uint64_t id, float seconds, bool realtime) {
    Entry& e = *Find(id);
    e.wait = realtime ? Wait::Realtime : Wait::Seconds;
    e.frame = clock.frameCount();
    e.until = (realtime ? clock.unscaledTime() : clock.time()) + seconds;
}

void RoutineScheduler::WaitEndOfFrame(std::uint64_t id) {
    Entry& e = *Find(id);
    e.wait = Wait::EndOfFrame;
    // This frame's end when it is still ahead, else the next frame's.
    e.frame = clock.frameCount() + ((inFrame && !endOfFrameStarted) ? 0 : 1);
}

void RoutineScheduler::WaitUntil(std::uint64_t id, const std::function<bool()>* condition) {
    Entry& e = *Find(id);
    e.wait = Wait::Until;
    e.frame = clock.frameCount();
    e.condition = condition;
}

void RoutineScheduler::WaitRoutine(std::uint64_t id, std::uint64_t target) {
    Entry& e = *Find(id);
    e.wait = Wait::Routine;
    e.frame = clock.frameCount();
    e.target = target;
}

void RoutineScheduler::WaitOperation(std::uint64_t id, const AsyncOperation* operation) {
    Entry& e = *Find(id);
    e.wait = Wait::Operation;
    e.frame = clock.frameCount();
    e.operation = operation;
}

bool RoutineScheduler::Due(const Entry& e) const {
    const std::int64_t frame = clock.frameCount();
    switch (e.wait) {
        case Wait::NextFrame: return frame > e.frame;
        case Wait::Seconds: return frame > e.frame && clock.time() + kTimeSlack >= e.until;
        case Wait::Realtime: return frame > e.frame && clock.unscaledTime() + kTimeSlack >= e.until;
        case Wait::Until: return frame > e.frame && (*e.condition)();
        case Wait::Routine: return !IsRunning(e.target);
        case Wait::Operation: return e.operation->isDone();
        case Wait::EndOfFrame:
        case Wait::None: return false;
    }
    return false;
}

void RoutineScheduler::RunFramePhase() {
    inFramePhase = true;
    const std::size_t n = entries.size();  // routines started in this phase wait for the next
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = entries[i];
        if (e.id && !e.executing && !e.stopRequested && Due(e)) Resume(static_cast<std::uint32_t>(i));
        if (failure) break;
    }
    inFramePhase = false;
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
}

void RoutineScheduler::RunEndOfFramePhase() {
    endOfFrameStarted = true;
    const std::int64_t frame = clock.frameCount();
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = entries[i];
        if (e.id && !e.executing && e.wait == Wait::EndOfFrame && e.frame <= frame)
            Resume(static_cast<std::uint32_t>(i));
        if (failure) break;
    }
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    Routine::Handle h = entries[slot].handle;
    entries[slot].wait = Wait::None;
    entries[slot].executing = true;
    h.resume();
    // The table may have grown (and moved) while the routine ran.
    Entry& e = entries[slot];
    e.executing = false;
    if (h.promise().error && !failure) failure = h.promise().error;
    if (h.done() || e.stopRequested || h.promise().error) Finish(slot);
}

void RoutineScheduler::Finish(std::uint32_t slot) {
    Entry& e = entries[slot];
    const std::uint64_t id = e.id;
    Routine::Handle h = e.handle;
    if (e.owner) --e.owner->routineCount;
    e = Entry{};
    freeSlots.push_back(slot);
    --running;
    h.destroy();
    // Inside the routine phase, whoever waited for this routine goes on in the same frame.
    if (!inFramePhase) return;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& w = entries[i];
        if (w.id && w.wait == Wait::Routine && w.target == id && !w.executing) Resume(static_cast<std::uint32_t>(i));
    }
}

}  // namespace Engine
