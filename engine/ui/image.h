#pragma once
// A picture in a rectangle: a sprite (a PNG picture from content; white when
// none) times a colour, whole or partly filled. Filled images show the part of
// the sprite that `fillAmount` covers: from one side (Horizontal, Vertical) or
// swept around the centre (Radial360), starting at `fillOrigin`.
#include "engine/core/ref.h"
#include "engine/ui/fill_geometry.h"
#include "engine/ui/graphic.h"

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

/// Sprites are the engine's PNG pictures.
using Sprite = Texture2D;

enum class ImageType { Simple, Filled };

class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& t);

    Ref<Sprite> sprite;                            ///< The picture; empty draws the colour alone.
    ImageType imageType = ImageType::Simple;       ///< Whole, or filled by `fillAmount`.
    FillMethod fillMethod = FillMethod::Radial360; ///< How a filled image fills.
    FillOrigin fillOrigin = FillOrigin::Bottom;    ///< Where the fill starts (Left/Right for Horizontal, Bottom/Top for Vertical).
    bool fillClockwise = true;                     ///< Sweep direction of radial fills.

    /// Part shown of a filled image, 0..1.
    float fillAmount() const { return fill < 0 ? 0 : fill > 1 ? 1 : fill; }
    /// Sets the part shown, clamped to 0..1.
    void SetFillAmount(float amount);

    void Populate(UIMesh& mesh, const DrawContext& context) override;

private:
    float fill = 1;
};

}  // namespace Engine::UI
