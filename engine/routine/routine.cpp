#include "engine/routine/routine.h"

#include <new>

#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_load.h"

namespace Engine {

namespace {

// Routine frames by size class. Freed frames wait on their class's list for
// the next routine of that size; the lists keep what the busiest moment needed.
// Builds with AddressSanitizer free frames at once, so that it still sees
// every use of a finished routine's frame.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycleFrames = false;
#else
constexpr bool kRecycleFrames = true;
#endif
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;  // frames up to 2 KiB are recycled

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    FreeFrame* lists[kFrameClasses] = {};
};

// Never destroyed: routines held by static objects may end after thread-local
// destructors have run.
FramePool& Frames() {
    thread_local FramePool* pool = new FramePool;
    return *pool;
}

std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (!kRecycleFrames || c >= kFrameClasses) return ::operator new(size);
    FreeFrame*& list = Frames().lists[c];
    if (FreeFrame* frame = list) {
        list = frame->next;
        return frame;
    }
    return ::operator new(c * kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (!kRecycleFrames || c >= kFrameClasses) return ::operator delete(frame);
    FreeFrame*& list = Frames().lists[c];
    list = new (frame) FreeFrame{list};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool RoutineHandle::IsRunning() const { return scheduler && scheduler->IsRunning(id); }

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
    waiter.promise().scheduler->WaitRoutine(waiter.promise().id, id);
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitNextFrame(h.promise().id); }

void GameSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitSeconds(h.promise().id, seconds, false);
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitSeconds(h.promise().id, seconds, true);
}

void FrameEnd::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitEndOfFrame(h.promise().id); }

void Until::await_suspend(Routine::Handle h) const { h.promise().scheduler->Until(h.promise().id, &condition); }

void SceneLoad::Awaiter::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitOperation(h.promise().id, operation);
}

}  // namespace Engine
