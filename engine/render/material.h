#pragma once
// How a mesh's surface looks: colour, optional texture, lit or flat, opaque or
// alpha-blended.
#include "engine/asset/asset.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/texture2d.h"

namespace Engine {

class Material : public Asset {
public:
    static void Describe(TypeBuilder<Material>& t);

    Engine::Color Color{1, 1, 1, 1};       ///< Linear RGBA, multiplied with the texture and vertex colours.
    Ref<Texture2D> MainTexture;    ///< Optional picture, tiled by the mesh's texture coordinates.
    bool Lit = true;               ///< Shaded by the lights; false draws the flat colour.
    bool Transparent = false;      ///< Alpha-blended over what is behind (the colour's alpha counts).
};

}  // namespace Engine
