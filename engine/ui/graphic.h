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
class LayoutBox;

/// From an object's own space to screen pixels (its transform, in the screen's plane).
struct ScreenMapping {
    Vector2 origin{0, 0}, x{1, 0}, y{0, 1};  ///< Where the local origin and unit axes land.
    Vector2 operator()(Vector2 p) const { return origin + x * p.x + y * p.y; }
    static ScreenMapping From(const Matrix4& localToScreen) {
        return {{localToScreen[3].x, localToScreen[3].y}, {localToScreen[0].x, localToScreen[0].y},
                {localToScreen[1].x, localToScreen[1].y}};
    }
};

/// What a graphic is drawn with.
struct DrawContext {
    LayoutBox& rect;         ///< Its object's rectangle, just placed.
    ScreenMapping toScreen;  ///< Its object's space to screen pixels.
    float alpha = 1;         ///< Multiplies its opacity (the canvas groups above it).
    float pixelsPerUnit = 1; ///< The canvas scale.
};

class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& t);

    Color color{1, 1, 1, 1};  ///< Colour and opacity.
    bool raycastTarget = true;  ///< Takes the pointer when it is the topmost graphic under it.

    /// Multiplies `color` while drawing; set by a Button to show its state, not authored.
    Color tint{1, 1, 1, 1};

    /// Appends the graphic's triangles in screen pixels.
    virtual void Populate(UIMesh& mesh, const DrawContext& context) = 0;

protected:
    /// The drawing colour: colour × tint, opacity × alpha.
    Vector4 DrawColor(float alpha) const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
    }
};

}  // namespace Engine::UI
