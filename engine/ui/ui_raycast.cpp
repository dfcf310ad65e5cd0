/*
 * Finds the widget under a screen point by walking a canvas's tree in drawing order and keeping
 * the last match, then picks who gets its events by climbing back up. Positions come from the last
 * layout; nothing here refreshes them.
 */
#include "engine/ui/ui_raycast.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_box.h"

namespace Engine::UI {
namespace {

bool TakesPointer(GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        // With raycastTarget off the loop goes on, since a Button on the same object still takes
        // the pointer.
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<Button*>(c.get())) return true;
    }
    return false;
}

/// Whether the rectangle as last placed covers the screen point.
bool Covers(LayoutBox& rt, Vector2 point) {
    // Testing in the widget's own space keeps the check right when it is rotated or scaled; w = 1
    // lets the matrix apply its translation.
    const Vector4 local = rt.placement().worldToLocalMatrix() * Vector4(point, 0, 1);
    return rt.placedRect().Contains({local.x, local.y});
}

/// Visits the subtree in drawing order; `hit` ends as the last widget under the point.
void Visit(GameObject& object, Vector2 point, GameObject*& hit) {
    if (object.IsDestroyed() || !object.switchedOn()) return;
    if (auto* group = object.FindComponent<CanvasGroup>(); group && group->enabled() && !group->blocksRaycasts) return;
    if (auto* rt = object.FindComponent<LayoutBox>(); rt && TakesPointer(object) && Covers(*rt, point))
        hit = &object;
    // A parent's rectangle does not clip its children: one sticking out can still be hit.
    for (Transform* child : object.placement().children()) Visit(child->entity(), point, hit);
}

bool IsWidgetPart(const Component& c) {
    return dynamic_cast<const LayoutBox*>(&c) || dynamic_cast<const Graphic*>(&c) ||
           dynamic_cast<const CanvasGroup*>(&c) || dynamic_cast<const Canvas*>(&c);
}

}  // namespace

GameObject* RaycastCanvas(Canvas& canvas, Vector2 screenPoint) {
    GameObject* hit = nullptr;
    Visit(*canvas.entity(), screenPoint, hit);
    return hit;
}

GameObject* RaycastCanvases(const std::vector<Canvas*>& canvases, Vector2 screenPoint) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = RaycastCanvas(**it, screenPoint)) return hit;
    return nullptr;
}

GameObject& PointerReceiver(GameObject& hit) {
    GameObject* handler = nullptr;
    for (Transform* t = &hit.placement(); t; t = t->parent()) {
        GameObject& o = t->entity();
        // A Button further up beats a nearer handler: a label with its own script inside a Button
        // still yields the Button. The Canvas test comes last so that the canvas's own object is
        // considered as well.
        if (o.FindComponent<Button>()) return o;
        if (!handler)
            for (const auto& c : o.components())
                if (!c->IsDestroyed() && !IsWidgetPart(*c)) {
                    handler = &o;
                    break;
                }
        if (o.FindComponent<Canvas>()) break;
    }
    return handler ? *handler : hit;
}

}  // namespace Engine::UI
