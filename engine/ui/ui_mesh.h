#pragma once
// The triangles of a frame's user interface in screen pixels, in drawing
// order, cut into batches that each use one texture. Plain-colour triangles
// (negative u) need no texture, so they join whatever batch is open. Built
// without the GPU, so what would be drawn can be inspected; the UI renderer
// draws it.
#include <vector>

#include "engine/math/math.h"

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

class Font;

/// One corner of a triangle, laid out as the UI shader reads it (two vec4 inputs).
struct UIVertex {
    Vector2 position{0, 0};     ///< Screen pixels, origin bottom-left.
    Vector2 uv{0, 0};           ///< Texture coordinates (v = 0 at the top of the picture); u < 0: plain colour.
    Vector4 color{1, 1, 1, 1};  ///< Display colour and opacity the texture is multiplied by.
};
static_assert(sizeof(UIVertex) == 32);

/// Where a batch's texture comes from.
struct UITexture {
    const Texture2D* sprite = nullptr;  ///< A sprite, or
    Font* font = nullptr;               ///< a font's glyph atlas; neither: plain colour only.
    bool none() const { return !sprite && !font; }
    friend bool operator==(const UITexture&, const UITexture&) = default;
};

/// Consecutive triangles drawn with one texture.
struct UIBatch {
    UITexture texture;  ///< What they are drawn with.
    int first = 0;      ///< First vertex.
    int count = 0;      ///< Vertices (a multiple of 3).
};

class UIMesh {
public:
    std::vector<UIVertex> vertices;  ///< Every triangle, three vertices each.
    std::vector<UIBatch> batches;    ///< In drawing order.

    void Clear() {
        vertices.clear();
        batches.clear();
    }
    /// Vertices added from here on use `texture` (none: plain-colour vertices).
    void SetTexture(UITexture texture) {
        if (!batches.empty()) {
            UIBatch& open = batches.back();
            if (texture.none() || open.texture == texture) return;
            if (open.texture.none() || open.count == 0) {  // it takes the first texture it meets
                open.texture = texture;
                return;
            }
        }
        batches.push_back({texture, static_cast<int>(vertices.size()), 0});
    }
    void Add(const UIVertex& v) {
        vertices.push_back(v);
        ++batches.back().count;
    }
};

}  // namespace Engine::UI
