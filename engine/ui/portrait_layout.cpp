/*
 * Swaps a LayoutBox between two sets of placement values when the orientation flag flips, keeping
 * the landscape set in the component until the box needs it back.
 */
#include "engine/ui/portrait_layout.h"

#include "engine/reflect/describe.h"
#include "engine/ui/layout_box.h"

namespace Engine::UI {

namespace {
void Write(LayoutBox& rect, const RectLayout& layout) {
    rect.anchorLow = layout.anchorLow;
    rect.anchorHigh = layout.anchorHigh;
    rect.pivot = layout.pivot;
    rect.sizeOffset = layout.sizeOffset;
    rect.pivotOffset = layout.pivotOffset;
}
}  // namespace

void PortraitLayout::Describe(TypeBuilder<PortraitLayout>& t) {
    t.Base<Component>();
    t.Field("AnchorLow", &PortraitLayout::anchorLow);
    t.Field("AnchorHigh", &PortraitLayout::anchorHigh);
    t.Field("Pivot", &PortraitLayout::pivot);
    t.Field("SizeOffset", &PortraitLayout::sizeOffset);
    t.Field("PivotOffset", &PortraitLayout::pivotOffset);
}

void PortraitLayout::Apply(LayoutBox& rect, bool portrait) {
    // inPortrait starts false, so a widget first seen in landscape keeps its authored values
    // untouched.
    if (portrait == inPortrait) return;
    if (portrait) {
        // Saved before Write, which overwrites these very values in the box.
        landscape = rect.layout();
        Write(rect, {anchorLow, anchorHigh, pivot, sizeOffset, pivotOffset});
    } else {
        Write(rect, landscape);
    }
    inPortrait = portrait;
}

}  // namespace Engine::UI
