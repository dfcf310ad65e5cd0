#include "engine/routine/routine.h"

#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_load.h"

namespace Engine {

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

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitSeconds(h.promise().id, seconds, false);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitSeconds(h.promise().id, seconds, true);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitEndOfFrame(h.promise().id); }

void WaitUntil::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitUntil(h.promise().id, &condition); }

void SceneLoad::Awaiter::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitOperation(h.promise().id, operation);
}

}  // namespace Engine
