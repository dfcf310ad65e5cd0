// Words that only look like former names stay as they are:
// Updated, StartNewGameAnimation, OnPointerDown, Start the walk, std::transform.
#include "engine/ui/layout_box.h"
#include "engine/ui/pointer_router.h"

void Panel::Describe(TypeBuilder<Panel>& t) {
    t.Field("AnchorLow", &Panel::anchorLow);
    t.Field("MainCamera", &Panel::MainCamera);  // a field of that name, not the tag
    t.Method("Start", &Panel::StartNewGameAnimation);
}

void Panel::OnPointerDown(PointerEventData& eventData) {
    Updated = true;
    std::transform(names.begin(), names.end(), names.begin(), Upper);
    texture.Update(0, 0, width, height, pixels);
    routines.Start(Blink(), this);
    Log("OnSetup ran, then OnActivate");
    if (entity()->HasTag("ViewCamera")) FindComponent<LayoutBox>()->anchorHigh = {1, 1};
}

// The panel's owner and the canvas's box: placement() here is the accessor.
const char* kScene = R"({"tag": "ViewCamera", "type": "Engine.UI.LayoutBox"})";

Routine Panel::Blink() {
    co_await GameSeconds{0.5f};
    co_await RealSeconds{0.5f};
    co_await FrameEnd{};
    co_await Until{[this] { return Updated; }};
}
