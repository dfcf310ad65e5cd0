#pragma once
// Base of the widgets that draw something in their rectangle (images, texts).
// A graphic with `raycastTarget` takes the pointer when it is the topmost one
// under it. Colours are display colours, as authored in "#RRGGBB" (the
// interface blends on the finished, display-ready image).
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Engine::UI {

class UIMesh;
class RectTransform;

class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& t);

    Color color{1, 1, 1, 1};  ///< Colour and opacity.
    bool raycastTarget = true;  ///< Takes the pointer when it is the topmost graphic under it.

    /// Multiplies `color` while drawing; set by a Button to show its state, not authored.
    Color tint{1, 1, 1, 1};

    /// Appends the graphic's triangles in screen pixels. `rect` is its object's
    /// rectangle, just placed; `alpha` multiplies its opacity; `pixelsPerUnit` is the canvas scale.
    virtual void Populate(UIMesh& mesh, RectTransform& rect, float alpha, float pixelsPerUnit) = 0;

protected:
    /// The drawing colour: colour × tint, opacity × alpha.
    Vector4 DrawColor(float alpha) const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
    }
};

}  // namespace Engine::UI
