/*
 * Turns an image's fill settings into triangles in a unit square, then maps each point through the
 * placed rectangle to screen pixels and, when there is a sprite, to a texture coordinate.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/render/texture2d.h"
#include "engine/ui/layout_box.h"
#include "engine/ui/ui_mesh.h"

namespace Engine::UI {

void Image::Describe(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("Sprite", &Image::sprite);
    t.Field("ImageType", &Image::imageType);
    t.Field("FillMethod", &Image::fillMethod);
    t.Field("FillOrigin", &Image::fillOrigin);
    t.Field("FillClockwise", &Image::fillClockwise);
    t.Field("FillAmount", &Image::fill);
}

void Image::SetFillAmount(float amount) { fill = std::clamp(amount, 0.0f, 1.0f); }

void Image::Populate(UIMesh& mesh, const DrawContext& context) {
    // A simple image is a full horizontal fill, two triangles over the whole square, so both types
    // share the loop below.
    const FillTriangles shape = imageType == ImageType::Filled
                                    ? FillShape(fillMethod, fillOrigin, fillClockwise, fillAmount())
                                    : FillShape(FillMethod::Horizontal, FillOrigin::Left, true, 1);
    if (shape.count == 0) return;
    const Rect r = context.rect.placedRect();
    const Vector4 c = DrawColor(context.alpha);
    const bool plain = !sprite;
    mesh.SetTexture({sprite.Get(), nullptr});
    for (int i = 0; i < shape.count; ++i) {
        const Vector2 p = shape.points[static_cast<std::size_t>(i)];
        // Shape points have y up while v runs down, so (0.25, 1) samples (0.25, 0). Without a
        // sprite, (-1, -1) lies outside the range of real coordinates.
        mesh.Add({context.toScreen(r.PointAt(p)), plain ? Vector2{-1, -1} : Vector2{p.x, 1 - p.y}, c});
    }
}

}  // namespace Engine::UI
