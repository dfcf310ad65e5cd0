/*
 * Keeps a rectangle and its Transform in step. Reading the rectangle walks up to the canvas or
 * topmost parent with a rectangle, then places each level on the way back down, so a child is
 * computed from a fresh parent. Place does the work for one level and remembers the position it
 * wrote, which lets the next call detect outside moves.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/reflect/describe.h"
#include "engine/ui/canvas.h"

namespace Engine::UI {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Base<Component>();
    t.Field("AnchorMin", &RectTransform::anchorMin);
    t.Field("AnchorMax", &RectTransform::anchorMax);
    t.Field("Pivot", &RectTransform::pivot);
    t.Field("SizeOffset", &RectTransform::sizeOffset);
    t.Field("PivotOffset", &RectTransform::pivotOffset);
}

void RectTransform::Place(const Rect& parent) {
    Vector3& local = transform().localPosition;
    // Somebody moved the Transform since the last placement: keep that move.
    if (placed && (local.x != placedPosition.x || local.y != placedPosition.y))
        pivotOffset += Vector2{local.x, local.y} - placedPosition;
    const RectPlacement p = PlaceRect(parent, layout());
    local.x = p.pivotPosition.x;
    local.y = p.pivotPosition.y;
    // Remembered for the next call: if x was placed at 100 and a script sets 110, pivotOffset.x
    // grows by 10 and the object stays at 110.
    placedPosition = p.pivotPosition;
    current = p.rect;
    placed = true;
}

void RectTransform::PlaceChain() {
    GameObject& self = *gameObject();
    if (Canvas* canvas = self.GetComponent<Canvas>()) {
        canvas->PlaceRoot();
        return;
    }
    // Stays a zero-sized rectangle at the origin when there is no parent, or the parent has
    // neither a RectTransform nor a Canvas.
    Rect parentRect;
    if (Transform* parent = self.transform().parent()) {
        GameObject& above = parent->gameObject();
        if (auto* rt = above.GetComponent<RectTransform>()) {
            rt->PlaceChain();
            parentRect = rt->current;
        } else if (Canvas* canvas = above.GetComponent<Canvas>()) {
            canvas->PlaceRoot();
            parentRect = canvas->rect();
        }
    }
    Place(parentRect);
}

Rect RectTransform::rect() {
    if (gameObject()) PlaceChain();
    return current;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    const Rect r = rect();
    const Matrix4 m = transform().localToWorldMatrix();
    const Vector2 lo = r.min, hi = r.max();
    const Vector2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    std::array<Vector3, 4> out;
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = Vector3(m * Vector4(local[i], 0, 1));
    return out;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    // Must come before the matrix is read, because rect() may rewrite the local positions along
    // the chain.
    const Rect r = rect();
    const Vector4 local = transform().worldToLocalMatrix() * Vector4(screenPoint, 0, 1);
    return r.Contains({local.x, local.y});
}

}  // namespace Engine::UI
