/*
 * Places a rectangle inside its parent's and writes the resulting pivot position to the Transform,
 * whose matrices then serve the corner and hit queries. Queries first place the chain from the top
 * down, since each rectangle depends on its parent's. The last written position is remembered so
 * that a later move of the Transform can be told apart from layout's own writes.
 */
#include "engine/ui/layout_box.h"

#include "engine/core/game_object.h"
#include "engine/reflect/describe.h"
#include "engine/ui/canvas.h"

namespace Engine::UI {

void LayoutBox::Describe(TypeBuilder<LayoutBox>& t) {
    t.Base<Component>();
    t.Field("AnchorLow", &LayoutBox::anchorLow);
    t.Field("AnchorHigh", &LayoutBox::anchorHigh);
    t.Field("Pivot", &LayoutBox::pivot);
    t.Field("SizeOffset", &LayoutBox::sizeOffset);
    t.Field("PivotOffset", &LayoutBox::pivotOffset);
}

// Compares x and y with the last written position and adds the difference to the pivot offset:
// written at 10, moved to 15, the offset grows by 5. The first placement has nothing to compare
// with and overwrites x and y; z is left alone.
void LayoutBox::Place(const Rect& parent) {
    Vector3& local = placement().localPosition;
    // Somebody moved the Transform since the last placement: keep that move.
    if (placed && (local.x != placedPosition.x || local.y != placedPosition.y))
        pivotOffset += Vector2{local.x, local.y} - placedPosition;
    const RectPlacement p = PlaceRect(parent, layout());
    local.x = p.pivotPosition.x;
    local.y = p.pivotPosition.y;
    placedPosition = p.pivotPosition;
    current = p.rect;
    placed = true;
}

// Recurses upwards before placing itself, so the parent's `current` is fresh when read. A parent
// with neither a LayoutBox nor a Canvas leaves the default Rect.
void LayoutBox::PlaceChain() {
    GameObject& self = *entity();
    if (Canvas* canvas = self.FindComponent<Canvas>()) {
        canvas->PlaceRoot();
        return;
    }
    Rect parentRect;
    if (Transform* parent = self.placement().parent()) {
        GameObject& above = parent->entity();
        if (auto* rt = above.FindComponent<LayoutBox>()) {
            rt->PlaceChain();
            parentRect = rt->current;
        } else if (Canvas* canvas = above.FindComponent<Canvas>()) {
            canvas->PlaceRoot();
            parentRect = canvas->rect();
        }
    }
    Place(parentRect);
}

Rect LayoutBox::rect() {
    if (entity()) PlaceChain();
    return current;
}

std::array<Vector3, 4> LayoutBox::WorldCorners() {
    const Rect r = rect();
    const Matrix4 m = placement().localToWorldMatrix();
    const Vector2 lo = r.min, hi = r.max();
    const Vector2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    std::array<Vector3, 4> out;
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = Vector3(m * Vector4(local[i], 0, 1));
    return out;
}

// rect() must come before the matrix is read, because placing may move the Transform. Testing in
// local space keeps the check a plain rectangle test under rotation and scale.
bool LayoutBox::ContainsScreenPoint(Vector2 screenPoint) {
    const Rect r = rect();
    const Vector4 local = placement().worldToLocalMatrix() * Vector4(screenPoint, 0, 1);
    return r.Contains({local.x, local.y});
}

}  // namespace Engine::UI
