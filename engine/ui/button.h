#pragma once
// A pressable widget: while interactable, a click on it (press and release on
// the same object) performs `onClick`, and its target graphic is tinted with
// the colour of its state (normal, pressed, or disabled when not
// interactable). A button that is not interactable still takes the pointer, so
// nothing below it reacts, and the other components of its object still get
// the pointer events.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/reflect/response.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Engine::UI {

class Graphic;

/// The tints of a button's states.
struct ColorBlock {
    static void Describe(TypeBuilder<ColorBlock>& t);
    Color normalColor{1, 1, 1, 1};                     ///< Interactable, not pressed.
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};     ///< Interactable, pointer held down on it.
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f}; ///< Not interactable.
};

class Button : public Component {
public:
    static void Describe(TypeBuilder<Button>& t);

    bool interactable = true;   ///< Reacts to clicks; otherwise shown disabled.
    Ref<Graphic> targetGraphic; ///< What is tinted; empty: the graphic on the same object.
    ColorBlock colors;          ///< Tint of each state.
    Response onClick;           ///< Performed on a click while interactable.

    /// The pointer went down on it while interactable and has not come up yet.
    bool isPressed() const { return pressed; }

    void OnLateFrame() override;
    void OnDeactivate() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

private:
    Graphic* Target() const;
    bool pressed = false;
};

}  // namespace Engine::UI
