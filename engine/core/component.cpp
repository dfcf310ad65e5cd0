/*
 * Ties a component to its owning object: enabling it and running its routines go through the
 * owner's world, and being live depends on the owner's place in the tree.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routine/routine_scheduler.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::placement() const { return owner->placement(); }

World& Component::world() const { return owner->world(); }

void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    enabledSelf = value;
    // Before it is attached, a component only stores the flag; AddComponent calls Refresh once
    // there is an owner.
    if (owner && !IsDestroyed()) owner->world().Refresh(*this);
}

bool Component::IsLive() const {
    // ownerRef is tested before owner is followed, since the raw pointer cannot show that the
    // object was destroyed.
    return enabledSelf && !IsDestroyed() && ownerRef && owner->activeInTree();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!ownerRef || !owner->activeInTree()) {
        Log::Warning("A routine cannot be started on an inactive object", this);
        return {};
    }
    return owner->world().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle.scheduler) handle.scheduler->Stop(handle.id);
}

void Component::StopAllRoutines() {
    if (routineCount > 0 && ownerRef) owner->world().routines().StopAll(this);
}

}  // namespace Engine
