// Lifecycle moments of components: activation, start, per-frame lists, destruction.
#include <algorithm>

#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/core/world_impl.h"
#include "engine/routine/routine_scheduler.h"

namespace Engine {

namespace {
/// The moment bit each FrameList serves, in FrameList order.
constexpr unsigned kListMoments[kFrameListCount] = {Moments::OnFrame, Moments::OnLateFrame, Moments::OnPhysicsStep};
// Seconds of tolerance when due times are compared: a destroy due at 5.0 already goes when the
// clock reads 4.9999995, so rounding doesn't hold it back a frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Works out whether `c` should be active from its object and `enabledSelf`, and calls a moment
// when that differs from `c.active`, so a repeated call changes nothing. OnSetup doesn't depend on
// `enabledSelf`: a disabled component on an active object is still set up.
void World::Refresh(Component& c) {
    GameObject* owner = c.owner;
    if (!owner || c.IsDestroyed()) return;
    bool objectActive = owner->activeInTree();
    if (objectActive && !c.awoken) {
        // Set before the call, so that a Refresh reached from inside OnSetup doesn't run it a
        // second time.
        c.awoken = true;
        c.OnSetup();
        objectActive = owner->activeInTree();       // OnSetup may have changed it
    }
    // Tied to the object, not to `enabledSelf`: disabling just the component leaves its routines
    // running.
    if (!objectActive && c.routineCount > 0) scheduler->StopAll(&c);
    const bool shouldBeActive = objectActive && c.enabledSelf && !c.IsDestroyed();
    if (shouldBeActive && !c.active) {
        c.active = true;
        // The per-frame lists hold started components only, so walking them needs no test.
        if (c.started) AddToLists(c);
        else impl->pendingStart.emplace_back(&c);
        c.OnActivate();
    } else if (!shouldBeActive && c.active) {
        c.active = false;
        // A component that has not started holds no slots, so this does nothing for it; its
        // `pendingStart` entry stays behind and RunStarts skips it.
        RemoveFromLists(c);
        c.OnDeactivate();
    }
}

// Depth first, an object's own components before its children, so a parent's OnSetup runs ahead of
// those below it.
void World::RefreshTree(GameObject& object) {
    // By index and with a shared owner: the moments may add components or children.
    for (std::size_t i = 0; i < object.componentList.size(); ++i) {
        std::shared_ptr<Component> c = object.componentList[i];
        Refresh(*c);
    }
    const auto& children = object.transformData.childList;
    for (std::size_t i = 0; i < children.size(); ++i) RefreshTree(children[i]->entity());
}

// `listSlot[k]` is the component's index in list k, or -1 when it is not there; the test on it
// makes a second call harmless.
void World::AddToLists(Component& c) {
    for (int k = 0; k < kFrameListCount; ++k) {
        if (!(c.moments & kListMoments[k]) || c.listSlot[k] >= 0) continue;
        c.listSlot[k] = static_cast<int>(impl->lists[k].size());
        impl->lists[k].push_back(&c);
    }
}

// Nulls the entry instead of erasing it: erasing would shift later entries, making their
// `listSlot` wrong and upsetting a walk in progress.
void World::RemoveFromLists(Component& c) {
    for (int k = 0; k < kFrameListCount; ++k) {
        if (c.listSlot[k] < 0) continue;
        impl->lists[k][static_cast<std::size_t>(c.listSlot[k])] = nullptr;
        c.listSlot[k] = -1;
        ++impl->holes[k];
    }
}

void World::RunStarts() {
    auto& pending = impl->pendingStart;
    if (pending.empty()) return;
    // OnBegin may activate more components; they start in this same pass.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i].Get();
        // A component switched off and on before its start is queued twice; `started` stops the
        // second entry. One that is inactive now is dropped, and Refresh queues it again on its
        // next activation.
        if (!c || c->started || !c->active) continue;
        c->started = true;
        // Listed before OnBegin, so that if OnBegin disables the component, RemoveFromLists finds
        // its slots.
        AddToLists(*c);
        c->OnBegin();
    }
    pending.clear();
}

// Queues the request for ProcessDestroys. At time 12.0 a delay of 2 gives due 14.0; a delay of
// zero or less gives -1.0, which is due at once.
void World::Destroy(GameObject& object, float delaySeconds) {
    impl->destroys.push_back({Ref<Object>(&object), delaySeconds > 0 ? clock.time() + delaySeconds : -1.0});
}

void World::Destroy(Component& component, float delaySeconds) {
    impl->destroys.push_back({Ref<Object>(&component), delaySeconds > 0 ? clock.time() + delaySeconds : -1.0});
}

void World::ProcessDestroys() {
    auto& destroys = impl->destroys;
    auto& due = impl->dueNow;
    // OnTeardown may ask for more destruction; whatever is due goes in this frame.
    while (!destroys.empty()) {
        const double now = clock.time() + kTimeSlack;
        due.clear();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < destroys.size(); ++i) {
            // An entry whose target is already gone counts as due, so it leaves the queue early.
            // The others close up towards the front: with A due and B, C waiting, B moves to slot
            // 0, C to slot 1, and `kept` ends at 2.
            if (destroys[i].due <= now || !destroys[i].target) due.push_back(std::move(destroys[i]));
            else if (kept++ != i) destroys[kept - 1] = std::move(destroys[i]);
        }
        destroys.resize(kept);
        // Entries due later keep `destroys` non-empty, so without this the outer loop would not
        // end.
        if (due.empty()) break;
        for (auto& d : due) {
            Object* target = d.target.Get();
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) DestroyNow(*object);
            else if (auto* component = dynamic_cast<Component*>(target)) DestroyNow(*component);
        }
        due.clear();
    }
}

void World::DestroyNow(Component& c) {
    if (c.IsDestroyed() || !c.owner) return;
    GameObject& owner = *c.owner;
    c.enabledSelf = false;
    // Must come before `destroyed` is set, because Refresh returns early for a destroyed component
    // and OnDeactivate would be skipped.
    Refresh(c);
    // Refresh stops routines when the object is inactive; here the object may well be active.
    if (c.routineCount > 0) scheduler->StopAll(&c);
    if (c.awoken) c.OnTeardown();
    c.destroyed = true;
    auto& list = owner.componentList;
    // Searched for after the moments have run, since they may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        std::shared_ptr<Component> keep = *it;  // freed after its owner lets go
        list.erase(it);
        keep->owner = nullptr;
    }
}

namespace {
void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.placement().children()) CollectTree(child->entity(), out);
}
}  // namespace

void World::DestroyNow(GameObject& object) {
    if (object.IsDestroyed() || object.beingDestroyed) return;
    object.beingDestroyed = true;
    RefreshTree(object);  // deactivation: OnDeactivate, routines stopped
    std::vector<GameObject*> tree;
    // Collected after deactivation, so children that OnDeactivate adds are included.
    CollectTree(object, tree);
    for (GameObject* o : tree) {
        o->beingDestroyed = true;
        for (std::size_t i = 0; i < o->componentList.size(); ++i) {
            std::shared_ptr<Component> c = o->componentList[i];
            if (c->routineCount > 0) scheduler->StopAll(c.get());
            if (c->awoken && !c->IsDestroyed()) c->OnTeardown();
            c->destroyed = true;
        }
    }
    // Systems hear of the objects after the whole tree's OnTeardown, but before the objects are
    // marked destroyed or unlinked.
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->OnDestroyObject(*o);
    for (GameObject* o : tree) o->destroyed = true;
    Detach(object);
    object.transformData.parentTransform = nullptr;
    // Children go with their root; owners of shared references keep the memory.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        Scene& scene = *o->scenePtr;
        auto& owned = scene.owned;
        const std::size_t slot = o->ownedSlot;
        // The last object fills the gap: removing slot 1 of A, B, C, D gives A, D, C, with D's
        // `ownedSlot` now 1. `keep` holds the object until the list is consistent again.
        std::shared_ptr<GameObject> keep = std::move(owned[slot]);
        if (slot + 1 != owned.size()) {
            owned[slot] = std::move(owned.back());
            owned[slot]->ownedSlot = slot;
        }
        owned.pop_back();
    }
}

// Relies on DestroyNow detaching the front root; roots that OnTeardown adds to this scene are
// taken too.
void World::DestroyAll(Scene& scene) {
    while (!scene.roots.empty()) DestroyNow(*scene.roots.front());
}

}  // namespace Engine
