#include "engine/ui/portrait_layout.h"

#include "engine/reflect/describe.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

namespace {
void Write(RectTransform& rect, const RectLayout& layout) {
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.pivot = layout.pivot;
    rect.sizeOffset = layout.sizeOffset;
    rect.pivotOffset = layout.pivotOffset;
}
}  // namespace

void PortraitLayout::Describe(TypeBuilder<PortraitLayout>& t) {
    t.Base<Component>();
    t.Field("AnchorMin", &PortraitLayout::anchorMin);
    t.Field("AnchorMax", &PortraitLayout::anchorMax);
    t.Field("Pivot", &PortraitLayout::pivot);
    t.Field("SizeOffset", &PortraitLayout::sizeOffset);
    t.Field("PivotOffset", &PortraitLayout::pivotOffset);
}

void PortraitLayout::Apply(RectTransform& rect, bool portrait) {
    if (portrait == inPortrait) return;
    if (portrait) {
        landscape = rect.layout();
        Write(rect, {anchorMin, anchorMax, pivot, sizeOffset, pivotOffset});
    } else {
        Write(rect, landscape);
    }
    inPortrait = portrait;
}

}  // namespace Engine::UI
