/*
 * Tracks a press through the pointer events and turns it, together with `interactable`, into a
 * tint once per frame.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphic.h"

namespace Engine::UI {

void ColorBlock::Describe(TypeBuilder<ColorBlock>& t) {
    t.Field("NormalColor", &ColorBlock::normalColor);
    t.Field("PressedColor", &ColorBlock::pressedColor);
    t.Field("DisabledColor", &ColorBlock::disabledColor);
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Base<Component>();
    t.Field("Interactable", &Button::interactable);
    t.Field("TargetGraphic", &Button::targetGraphic);
    t.Field("Colors", &Button::colors);
    t.Field("OnClick", &Button::onClick);
}

Graphic* Button::Target() const {
    // An assigned graphic wins over one on the same object. The result may be null, so callers
    // test it.
    if (targetGraphic) return targetGraphic.Get();
    return entity() ? entity()->FindComponent<Graphic>() : nullptr;
}

void Button::OnLateFrame() {
    // Drops a held press, so the button does not look pressed when it becomes interactable again.
    if (!interactable) pressed = false;
    if (Graphic* g = Target()) g->tint = !interactable ? colors.disabledColor : pressed ? colors.pressedColor : colors.normalColor;
}

void Button::OnDeactivate() {
    pressed = false;
    // White replaces the state's tint when the button is deactivated.
    if (Graphic* g = Target()) g->tint = {1, 1, 1, 1};
}

void Button::OnPointerDown(PointerEventData&) { pressed = interactable; }

void Button::OnPointerUp(PointerEventData&) { pressed = false; }

void Button::OnPointerClick(PointerEventData&) {
    // Tested again here because `interactable` may have changed since the press.
    if (interactable && IsLive()) onClick.Invoke();
}

}  // namespace Engine::UI
