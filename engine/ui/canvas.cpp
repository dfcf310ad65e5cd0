/*
 * Fits each canvas to the screen and places the rectangles below it from the top down. A shared
 * list, kept by OnActivate and OnDeactivate, lets Collect pick out the canvases of one world and
 * sort them.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/render/screen.h"
#include "engine/ui/layout_box.h"

namespace Engine::UI {
namespace {

/// Every enabled canvas of every world, in the order they were enabled.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Depth first, since a child is placed inside its parent's finished rectangle. An object without a
// LayoutBox hands an empty rectangle to its children.
void PlaceBelow(Transform& parent, const Rect& parentRect) {
    for (Transform* child : parent.children()) {
        GameObject& object = child->entity();
        if (object.IsDestroyed()) continue;
        if (auto* rt = object.FindComponent<LayoutBox>()) {
            rt->Place(parentRect);
            PlaceBelow(*child, rt->placedRect());
        } else {
            PlaceBelow(*child, Rect{});
        }
    }
}

}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Base<Component>();
    t.Field("UIScaleMode", &Canvas::uiScaleMode);
    t.Field("ReferenceResolution", &Canvas::referenceResolution);
    t.Field("MatchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("ScaleFactor", &Canvas::scaleFactor);
    t.Field("SortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnActivate() { Enabled().push_back(this); }

void Canvas::OnDeactivate() { std::erase(Enabled(), this); }

void Canvas::Collect(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Enabled())
        if (&c->world() == &world) out.push_back(c);
    // Insertion sort: stable, and unlike std::stable_sort it never allocates.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t k = i; k > 0 && out[k - 1]->sortingOrder > out[k]->sortingOrder; --k) std::swap(out[k - 1], out[k]);
}

void Canvas::PlaceRoot() {
    // At least one pixel each way, so a screen reported as 0 wide or high still gives a positive
    // size.
    const Vector2 screen{static_cast<float>(std::max(1, Screen::width())), static_cast<float>(std::max(1, Screen::height()))};
    pixelsPerUnit = CanvasScale(uiScaleMode, screen, referenceResolution, matchWidthOrHeight, scaleFactor);
    // A 3840 by 2160 screen at 2 pixels per unit makes a canvas of 1920 by 1080 units.
    size = screen / pixelsPerUnit;
    Transform& t = placement();
    t.localPosition = {0, 0, 0};
    t.localRotation = IdentityRotation();
    t.localScale = {pixelsPerUnit, pixelsPerUnit, 1};
    if (auto* rt = entity()->FindComponent<LayoutBox>()) {
        // The root has no parent rectangle to be placed in, so its box is filled in directly and
        // marked as placed.
        rt->anchorLow = rt->anchorHigh = rt->pivot = {0, 0};
        rt->sizeOffset = size;
        rt->pivotOffset = {0, 0};
        rt->current = rect();
        rt->placedPosition = {0, 0};
        rt->placed = true;
    }
}

void Canvas::UpdateLayout() {
    // Must come first, because it sets the size that rect() returns.
    PlaceRoot();
    PlaceBelow(placement(), rect());
}

}  // namespace Engine::UI
