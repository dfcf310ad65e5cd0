#pragma once
// The rectangle of a user-interface object, kept next to its Transform: the
// anchors, pivot, size offset and pivot offset place the rectangle inside
// its parent's rectangle (the canvas's for the top level), and the Transform
// carries the result, so rotation, scale and the parent chain work as for any
// scene object and a canvas's world space is screen pixels (origin
// bottom-left). Sibling order is drawing order: later siblings are drawn over
// earlier ones.
//
// The canvas places every rectangle once per frame; reading `rect` or the
// corners places the chain above the object first, so values written earlier
// in the frame are seen at once. A script that moves the Transform itself
// moves the pivot offset with it.
#include <array>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/rect_math.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Engine::UI {

class LayoutBox : public Component {
public:
    static void Describe(TypeBuilder<LayoutBox>& t);

    Vector2 anchorLow{0.5f, 0.5f};   ///< Parent point (0..1) the bottom-left anchor is at.
    Vector2 anchorHigh{0.5f, 0.5f};  ///< Parent point (0..1) the top-right anchor is at.
    Vector2 pivot{0.5f, 0.5f};       ///< Own point (0..1) placed at the pivot offset; rotation and scale turn around it.
    Vector2 sizeOffset{100, 100};    ///< Size beyond the distance between the anchors, in canvas units.
    Vector2 pivotOffset{0, 0};       ///< Pivot's offset from the anchor reference point, in canvas units.

    /// Own rectangle in its own space (the pivot at the origin), up to date.
    Rect rect();
    /// Corners in world space (screen pixels for a canvas): bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners();
    /// Whether a screen point lies inside the rectangle as drawn (rotation and scale included).
    bool ContainsScreenPoint(Vector2 screenPoint);

    /// Places this rectangle in `parent` (its parent's rectangle, in the parent's space).
    void Place(const Rect& parent);
    /// The rectangle as last placed, without placing it again.
    const Rect& placedRect() const { return current; }

    RectLayout layout() const { return {anchorLow, anchorHigh, pivot, sizeOffset, pivotOffset}; }

private:
    friend class Canvas;
    /// Places the chain from the canvas down to this object.
    void PlaceChain();
    Rect current;                  ///< Own rectangle, pivot at the origin.
    Vector2 placedPosition{0, 0};  ///< Local position the last placement wrote.
    bool placed = false;
};

}  // namespace Engine::UI
