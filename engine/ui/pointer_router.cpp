/*
 * Turns the touches of each frame into pointer events. BeforeFrame lays out the canvases, matches
 * each touch to a slot by finger and passes it to Press, Move or Release. Press resolves the
 * target, and the slot keeps it until release, so drag and up events go there even when the finger
 * has left it. Widgets win over world objects. Hit tests use the canvas list gathered by the
 * latest BeforeFrame.
 */
#include "engine/ui/pointer_router.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_raycast.h"

namespace Engine::UI {
namespace {

using Handler = void (Component::*)(PointerEventData&);

/// Hands one event to every enabled component of `target`, in component order.
void Deliver(GameObject* target, Handler handler, PointerEventData& data) {
    // A press that hit nothing arrives here with a null target.
    if (!target || target->IsDestroyed() || !target->activeInTree()) return;
    data.used = false;
    const auto& list = target->components();
    // Components added by a handler take part from the next event on.
    const std::size_t count = list.size();
    // The list is read live, so the second bound covers a handler that removes components, and the
    // shared_ptr copy keeps the current one alive while its handler runs.
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        std::shared_ptr<Component> c = list[i];
        if (!c->IsDestroyed() && c->IsLive()) (c.get()->*handler)(data);
    }
}

}  // namespace

GameObject* PointerRouter::Resolve(Vector2 screenPoint, WorldPointerHit& worldHit, bool& viaWorld) {
    viaWorld = false;
    if (GameObject* hit = RaycastCanvases(canvases, screenPoint)) return &PointerReceiver(*hit);
    if (worldTarget && worldTarget(screenPoint, worldHit) && worldHit.object) {
        viaWorld = true;
        return worldHit.object;
    }
    return nullptr;
}

bool PointerRouter::IsPointerOverUI(Vector2 screenPoint) { return RaycastCanvases(canvases, screenPoint) != nullptr; }

PointerRouter::Pointer* PointerRouter::Find(int fingerId, bool create) {
    // A slot counts as the finger's only while `down` is set; a released slot still holds its old
    // id. With every slot taken the result is null and callers ignore the touch.
    for (Pointer& p : pointers)
        if (p.down && p.data.pointerId == fingerId) return &p;
    if (create)
        for (Pointer& p : pointers)
            if (!p.down) return &p;
    return nullptr;
}

// Updates only the hit data, never the press target, even if the ray now meets another object. On
// a miss the flag clears while the last point and normal stay.
void PointerRouter::RefreshWorldHit(Pointer& p) {
    if (!p.viaWorld || !worldTarget) return;
    WorldPointerHit hit;
    p.data.hasWorldHit = worldTarget(p.data.position, hit) && hit.object;
    if (p.data.hasWorldHit) {
        p.data.worldPosition = hit.point;
        p.data.worldNormal = hit.normal;
    }
}

void PointerRouter::Press(Pointer& p, const Touch& touch) {
    p.data = PointerEventData{};
    p.data.pointerId = touch.fingerId;
    p.data.position = p.data.pressPosition = touch.position;
    WorldPointerHit hit;
    GameObject* target = Resolve(touch.position, hit, p.viaWorld);
    p.data.pointerPress = Ref<GameObject>(target);
    if (p.viaWorld) {
        p.data.hasWorldHit = true;
        p.data.worldPosition = hit.point;
        p.data.worldNormal = hit.normal;
    }
    // The slot is taken even without a target. Otherwise a finger put down on empty space would
    // look new on its next move and press whatever it slid onto.
    p.down = true;
    p.dragging = false;
    Deliver(target, &Component::OnPointerDown, p.data);
}

void PointerRouter::Move(Pointer& p, const Touch& touch) {
    p.data.delta = touch.position - p.data.position;
    p.data.position = touch.position;
    GameObject* target = p.data.pointerPress.Get();
    if (!target) return;
    const bool moved = p.data.delta != Vector2{0, 0};
    if (moved) RefreshWorldHit(p);
    // Distance is measured from the press point, so slow movement adds up. With a threshold of 10,
    // going from (100, 100) to (106, 108) is exactly 10 and starts the drag.
    if (!p.dragging && glm::length(p.data.position - p.data.pressPosition) >= dragThreshold) {
        p.dragging = true;
        Deliver(target, &Component::OnBeginDrag, p.data);
    }
    if (p.dragging && moved) Deliver(target, &Component::OnDrag, p.data);
}

void PointerRouter::Release(Pointer& p, const Touch& touch, bool cancelled) {
    p.data.delta = touch.position - p.data.position;
    p.data.position = touch.position;
    GameObject* target = p.data.pointerPress.Get();
    // Cleared before the early return, so a press without a target frees its slot too.
    p.down = false;
    if (!target) return;
    RefreshWorldHit(p);
    Deliver(target, &Component::OnPointerUp, p.data);
    if (!cancelled) {
        WorldPointerHit hit;
        bool viaWorld = false;
        // Resolving into locals leaves the event's own hit data alone. A drag does not rule out
        // the click; only the receiver under the release point matters.
        if (Resolve(p.data.position, hit, viaWorld) == target) Deliver(target, &Component::OnPointerClick, p.data);
    }
    if (p.dragging) Deliver(target, &Component::OnEndDrag, p.data);
    p.dragging = false;
}

void PointerRouter::BeforeFrame(World& world) {
    Canvas::Collect(world, canvases);
    // Layout runs before any touch is handled, so hit tests see this frame's rectangles.
    for (Canvas* c : canvases) c->UpdateLayout();

    const InputState& input = world.input();
    // A captured pointer reaches nobody here: every press in progress is cancelled below.
    const int touchCount = input.pointerCaptured() ? 0 : input.touchCount();
    for (int i = 0; i < touchCount; ++i) {
        const Touch& touch = input.GetTouch(i);
        Pointer* p = Find(touch.fingerId, false);
        switch (touch.phase) {
            case TouchPhase::Began:
                // This also frees the slot, so the new press starts with fresh event data.
                if (p) Release(*p, touch, true);  // the previous touch of that finger never ended
                if ((p = Find(touch.fingerId, true))) Press(*p, touch);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A touch first seen after it began is taken as beginning now.
                if (p) Move(*p, touch);
                else if ((p = Find(touch.fingerId, true))) Press(*p, touch);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                const bool cancelled = touch.phase == TouchPhase::Canceled;
                // A tap that began and ended between two frames is still a press.
                if (!p && !cancelled && (p = Find(touch.fingerId, true))) Press(*p, touch);
                if (p) Release(*p, touch, cancelled);
                break;
            }
        }
    }
    // A finger that vanished from the input without ending is cancelled.
    for (Pointer& p : pointers) {
        if (!p.down) continue;
        bool present = false;
        for (int i = 0; i < touchCount && !present; ++i) present = input.GetTouch(i).fingerId == p.data.pointerId;
        if (!present) {
            Touch gone;
            gone.fingerId = p.data.pointerId;
            // Reusing the last known position makes the delta of the final events zero.
            gone.position = p.data.position;
            gone.phase = TouchPhase::Canceled;
            Release(p, gone, true);
        }
    }
}

}  // namespace Engine::UI
