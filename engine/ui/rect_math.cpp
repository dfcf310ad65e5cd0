/*
 * Turns anchors, pivot and offsets into a rectangle in its parent, and screen size into a canvas
 * scale, as pure functions without stored state.
 */
#include "engine/ui/rect_math.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

Vector2 AnchorReference(const Rect& parent, const RectLayout& layout) {
    const Vector2 anchor = layout.anchorLow + (layout.anchorHigh - layout.anchorLow) * layout.pivot;
    return parent.PointAt(anchor);
}

RectPlacement PlaceRect(const Rect& parent, const RectLayout& layout) {
    RectPlacement p;
    // Parent width 800, anchors 0.25 and 0.75, offset -20: 400 - 20 = 380.
    p.size = (layout.anchorHigh - layout.anchorLow) * parent.size + layout.sizeOffset;
    p.pivotPosition = AnchorReference(parent, layout) + layout.pivotOffset;
    p.rect = {-layout.pivot * p.size, p.size};
    return p;
}

float CanvasScale(CanvasScaleMode mode, Vector2 screen, Vector2 reference, float match, float constantFactor) {
    if (mode == CanvasScaleMode::ConstantPixelSize) return constantFactor > 0 ? constantFactor : 1;
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float t = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms lets opposite ratios cancel: 2 by width and 0.5 by height at match 0.5
    // give 1, not 1.25.
    const float byWidth = std::log2(screen.x / reference.x), byHeight = std::log2(screen.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * t);
}

}  // namespace Engine::UI
