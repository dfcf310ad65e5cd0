#pragma once
// A screen-space canvas: the root of a user-interface tree drawn over the 3D
// image. Its world space is screen pixels (origin bottom-left); its own
// rectangle covers the screen in canvas units, which scale with the screen
// from a reference resolution, so authored sizes keep their proportions on
// every screen. A canvas object is a scene root (the screen is its parent);
// canvases with a higher sorting order are drawn over, and take the pointer
// before, those with a lower one.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_math.h"

namespace Engine {
class World;
template <class T> class TypeBuilder;
}  // namespace Engine

namespace Engine::UI {

class Canvas : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& t);

    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;  ///< How canvas units follow the screen.
    Vector2 referenceResolution{1920, 1080};  ///< The screen size at which one unit is one pixel (ScaleWithScreenSize).
    float matchWidthOrHeight = 0.5f;          ///< 0 scales by the width ratio, 1 by the height ratio, between blends them.
    float scaleFactor = 1;                    ///< Pixels per unit for ConstantPixelSize.
    int sortingOrder = 0;                     ///< Drawing order among canvases; higher is on top.

    /// Screen pixels per canvas unit, as last placed.
    float scale() const { return pixelsPerUnit; }
    /// The canvas rectangle in canvas units, from (0, 0) to the screen size ÷ scale.
    Rect rect() const { return {{0, 0}, size}; }

    /// Sizes the canvas to the screen and places every rectangle below it, parents first.
    void UpdateLayout();

    /// The enabled canvases of `world`, lowest sorting order first.
    static void Collect(const World& world, std::vector<Canvas*>& out);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class LayoutBox;
    /// Fits the canvas's own transform and rectangle to the screen.
    void PlaceRoot();
    float pixelsPerUnit = 1;
    Vector2 size{0, 0};
};

}  // namespace Engine::UI
