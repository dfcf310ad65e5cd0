#include "engine/ui/image.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/render/texture2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace Engine::UI {

void Image::Describe(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::imageType);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("fillAmount", &Image::fill);
}

void Image::SetFillAmount(float amount) { fill = std::clamp(amount, 0.0f, 1.0f); }

void Image::Populate(UIMesh& mesh, RectTransform& rect, float alpha, float) {
    const FillTriangles shape = imageType == ImageType::Filled
                                    ? FillShape(fillMethod, fillOrigin, fillClockwise, fillAmount())
                                    : FillShape(FillMethod::Horizontal, FillOrigin::Left, true, 1);
    if (shape.count == 0) return;
    const Rect r = rect.placedRect();
    const Matrix4 toScreen = transform().localToWorldMatrix();
    const Vector4 c = DrawColor(alpha);
    mesh.SetTexture({sprite.Get(), nullptr});
    for (int i = 0; i < shape.count; ++i) {
        const Vector2 p = shape.points[static_cast<std::size_t>(i)];
        const Vector4 screen = toScreen * Vector4(r.PointAt(p), 0, 1);
        mesh.Add({{screen.x, screen.y}, {p.x, 1 - p.y}, c});
    }
}

}  // namespace Engine::UI
