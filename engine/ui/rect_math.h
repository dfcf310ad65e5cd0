#pragma once
// The arithmetic of user-interface rectangles, free of scene objects: where a
// rectangle sits inside its parent's from its anchors, pivot, size offset and
// pivot offset, and how big a canvas unit is on the screen.
#include "engine/math/math.h"

namespace Engine::UI {

/// An axis-aligned rectangle.
struct Rect {
    Vector2 min{0, 0};   ///< Bottom-left corner.
    Vector2 size{0, 0};  ///< Width and height.

    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    /// The point at `normalized` (0,0 bottom-left .. 1,1 top-right).
    Vector2 PointAt(Vector2 normalized) const { return min + size * normalized; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// A rectangle's layout inputs, as LayoutBox holds them.
struct RectLayout {
    Vector2 anchorLow{0.5f, 0.5f};     ///< Parent point (normalized) the bottom-left anchor is at.
    Vector2 anchorHigh{0.5f, 0.5f};    ///< Parent point the top-right anchor is at.
    Vector2 pivot{0.5f, 0.5f};         ///< Own point (normalized) that pivotOffset places.
    Vector2 sizeOffset{100, 100};      ///< Size beyond the distance between the anchors.
    Vector2 pivotOffset{0, 0};         ///< Pivot's offset from the anchor reference point.
};

/// Where a rectangle lies in its parent's space.
struct RectPlacement {
    Vector2 size{0, 0};           ///< Own width and height.
    Vector2 pivotPosition{0, 0};  ///< The pivot in the parent's space (the object's local position).
    Rect rect;                    ///< Own rectangle in its own space (pivot at the origin).
};

/// The point between the anchors, taken at the pivot, in the parent's space.
Vector2 AnchorReference(const Rect& parent, const RectLayout& layout);

/// Places a rectangle in a parent rectangle (both in the parent's space).
RectPlacement PlaceRect(const Rect& parent, const RectLayout& layout);

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// Screen pixels per canvas unit. ScaleWithScreenSize blends the width and
/// height ratios to the reference resolution geometrically, `match` 0 by width
/// .. 1 by height; ConstantPixelSize uses `constantFactor`.
float CanvasScale(CanvasScaleMode mode, Vector2 screen, Vector2 referenceResolution, float match, float constantFactor);

}  // namespace Engine::UI
