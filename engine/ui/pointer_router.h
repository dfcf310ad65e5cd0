#pragma once
// Pointer events: each frame (BeforeFrame) every touch of the input state is
// followed, and the object it acts on gets, through every enabled component:
//
//   OnPointerDown   the touch began on it
//   OnBeginDrag     the touch has moved dragThreshold pixels from where it went down
//   OnDrag          each frame the touch moves while dragging (first in the frame the drag began)
//   OnPointerUp     the touch ended (sent to the object it went down on)
//   OnPointerClick  after the up, when it ended over the same object it went down on
//   OnEndDrag       after those, when it was dragging
//
// A cancelled touch gets the up and the end of its drag, no click. The object
// is the topmost widget under the touch (see ui_raycast.h), or else the object
// a WorldPointerTarget finds in the 3D world; events found through the world
// carry the hit point and normal. One PointerEventData per touch carries the
// positions; its `used` flag starts clear for each event and is shared by the
// components of the object, so a handler can mark the event used for those
// that come after it. Every finger is followed on its own; the mouse is finger 0.
// While an overlay has captured the pointer (InputState::pointerCaptured) no
// touch is followed: presses in progress are cancelled and new ones ignored.
#include <array>
#include <vector>

#include "engine/core/pointer_event_data.h"
#include "engine/core/system.h"
#include "engine/input/input_state.h"
#include "engine/ui/world_pointer_target.h"

namespace Engine::UI {

class Canvas;

class PointerRouter : public System {
public:
    float dragThreshold = 10;  ///< Pixels a touch moves before it is a drag.

    /// Sets (or, with an empty function, removes) the resolver for 3D objects.
    void SetWorldPointerTarget(WorldPointerTarget resolver) { worldTarget = std::move(resolver); }

    /// Lays out every canvas, then delivers this frame's pointer events.
    void BeforeFrame(World& world) override;

    /// Whether a widget is under `screenPoint` (canvases as laid out this frame).
    bool IsPointerOverUI(Vector2 screenPoint);

private:
    /// One finger being followed.
    struct Pointer {
        bool down = false;      ///< Following a finger that is down.
        bool dragging = false;  ///< Moved past the drag threshold.
        bool viaWorld = false;  ///< The press target came from the world ray cast.
        PointerEventData data;  ///< Handed to every event of this touch.
    };
    void Press(Pointer& p, const Touch& touch);
    void Move(Pointer& p, const Touch& touch);
    void Release(Pointer& p, const Touch& touch, bool cancelled);
    /// The receiver at `screenPoint`; `viaWorld` tells whether it came from the world ray cast.
    GameObject* Resolve(Vector2 screenPoint, WorldPointerHit& worldHit, bool& viaWorld);
    /// Brings the world-hit part of a world receiver's event up to date for its position.
    void RefreshWorldHit(Pointer& p);
    /// The pointer following `fingerId`; a free one when `create`; null when none.
    Pointer* Find(int fingerId, bool create);

    WorldPointerTarget worldTarget;
    std::vector<Canvas*> canvases;  ///< Enabled canvases, lowest sorting order first.
    std::array<Pointer, InputState::kMaxTouches> pointers{};
};

}  // namespace Engine::UI
