#pragma once
// A second placement of a widget's rectangle for screens taller than wide: a
// phone held upright. While its canvas is in portrait the LayoutBox takes
// these anchors, pivot, size and offset; back in landscape it takes the ones
// it had (as authored, or as last written before the switch). The canvas
// applies it as it lays out, before placing the rectangle, so the first frame
// on either screen is already right.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/rect_math.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Engine::UI {

class LayoutBox;

class PortraitLayout : public Component {
public:
    static void Describe(TypeBuilder<PortraitLayout>& t);

    Vector2 anchorLow{0.5f, 0.5f};  ///< Parent point (0..1) of the bottom-left anchor, in portrait.
    Vector2 anchorHigh{0.5f, 0.5f}; ///< Parent point (0..1) of the top-right anchor, in portrait.
    Vector2 pivot{0.5f, 0.5f};      ///< Own point (0..1) placed at the pivot offset, in portrait.
    Vector2 sizeOffset{100, 100};   ///< Size beyond the anchors' distance, canvas units, in portrait.
    Vector2 pivotOffset{0, 0};      ///< Pivot's offset from the anchor reference point, canvas units, in portrait.

    /// Gives `rect` the placement for the canvas's orientation, when it changed since the last
    /// call. Applied to hidden widgets too, so a note is in its place the moment it shows.
    void Apply(LayoutBox& rect, bool portrait);

private:
    RectLayout landscape;       ///< The LayoutBox's own placement, kept while in portrait.
    bool inPortrait = false;    ///< The portrait placement is the one applied.
};

}  // namespace Engine::UI
