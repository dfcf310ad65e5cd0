// Words that only look like former names stay as they are:
// Updated, StartNewGameAnimation, OnPointerDown, Start the walk, std::transform.
#include "engine/ui/rect_transform.h"
#include "engine/ui/event_system.h"

void Panel::Describe(TypeBuilder<Panel>& t) {
    t.Field("AnchorMin", &Panel::anchorMin);
    t.Field("MainCamera", &Panel::MainCamera);  // a field of that name, not the tag
    t.Method("Start", &Panel::StartNewGameAnimation);
}

void Panel::OnPointerDown(PointerEventData& eventData) {
    Updated = true;
    std::transform(names.begin(), names.end(), names.begin(), Upper);
    texture.Update(0, 0, width, height, pixels);
    routines.Start(Blink(), this);
    Log("Awake ran, then OnEnable");
    if (entity()->CompareTag("MainCamera")) GetComponent<RectTransform>()->anchorMax = {1, 1};
}

// The panel's owner and the canvas's box: transform() here is the accessor.
const char* kScene = R"({"tag": "MainCamera", "type": "Engine.UI.RectTransform"})";

Routine Panel::Blink() {
    co_await WaitForSeconds{0.5f};
    co_await WaitForSecondsRealtime{0.5f};
    co_await WaitForEndOfFrame{};
    co_await WaitUntil{[this] { return Updated; }};
}
