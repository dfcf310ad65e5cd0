#pragma once
// Blend zones of the ambience painted into a picture laid over the ground:
// the component's box (centre at its position, size its scale) is the area the
// picture covers, and every frame the pixel under the "Player" object sets
// four global game parameters from its red, green, blue and alpha (0..1).
// Outside the box the nearest edge pixel is read (the picture is clamped).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Engine { class Texture2D; }

namespace Quillfen::Audio {

/// A pixel of the blend-zone map: column from the left, row from the bottom.
struct BlendZonePixel {
    int x = 0;  ///< Column, 0 at the box's −x edge.
    int y = 0;  ///< Row, 0 at the box's −z edge.
};

class EnviromentalAmbiance : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<EnviromentalAmbiance>& t);

    Engine::Ref<Engine::Texture2D> BlendZones;  ///< The map; row 0 of the picture is the box's far (+z) edge.
    std::string RedChannel;     ///< Game parameter given the red component, 0..1.
    std::string GreenChannel;   ///< Game parameter given the green component, 0..1.
    std::string BlueChannel;    ///< Game parameter given the blue component, 0..1.
    std::string AlphaChannel;   ///< Game parameter given the alpha component, 0..1.
    Engine::Ref<Engine::GameObject> target;  ///< The "Player" object, found at start.
    Engine::Vector3 max{1, 1, 1};  ///< The box's size in metres (its local scale at start).
    Engine::Vector3 min{0, 0, 0};  ///< The box's lower corner in world metres, at start.

    /// Pixel column and row (from the bottom) read for a world x, z; rounded to nearest, halves to even.
    BlendZonePixel PixelAt(float x, float z) const;

    void OnBegin() override;
    void OnFrame() override;
};

}  // namespace Quillfen::Audio
