/*
 * Gathers the triangles of the canvases into one mesh, uploads it to one vertex buffer and issues
 * a draw per non-empty batch. Batches are ranges of the shared vertex array and must be drawn in
 * order for later widgets to cover earlier ones. The canvas list and mesh are members, refilled on
 * each use.
 */
#include "engine/ui/ui_renderer.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/gpu.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_mesh.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_shader.h"

namespace Engine::UI {

UIRenderer::UIRenderer()
    : shader(std::make_unique<Gpu::Shader>("user interface", kUIVertexShader, kUIFragmentShader)),
      buffer(std::make_unique<Gpu::StructuredBuffer>(4096, static_cast<int>(sizeof(UIVertex)))) {
    static const std::uint8_t opaqueWhite[4] = {255, 255, 255, 255};
    white = std::make_unique<Gpu::Texture>(1, 1, opaqueWhite, Gpu::TextureFilter::Nearest);
    shader->SetBuffer(*buffer, Gpu::ElementRate::PerVertex);
}

UIRenderer::~UIRenderer() = default;

void UIRenderer::BuildMesh(World& world, UIMesh& out) {
    out.Clear();
    Canvas::Collect(world, canvases);
    for (Canvas* c : canvases) {
        // Layout comes first: widgets such as Text build their triangles from the placed
        // rectangle.
        c->UpdateLayout();
        BuildCanvasMesh(*c, out);
    }
}

void UIRenderer::Render(World& world) {
    if (const RenderSystem* scene = world.GetSystem<RenderSystem>(); scene && !scene->drawEnabled) {
        // A frame nobody sees draws nothing, but the rectangles still follow
        // the screen for whoever reads them between frames.
        Canvas::Collect(world, canvases);
        for (Canvas* c : canvases) c->UpdateLayout();
        return;
    }
    BuildMesh(world, mesh);
    if (mesh.vertices.empty()) return;
    const int needed = static_cast<int>(mesh.vertices.size());
    if (needed > buffer->count()) {
        // Doubles until the mesh fits: 10000 vertices take 4096 to 8192 to 16384. The shader is
        // then pointed at the new buffer, since the old one is destroyed.
        int room = buffer->count();
        while (room < needed) room *= 2;
        buffer = std::make_unique<Gpu::StructuredBuffer>(room, static_cast<int>(sizeof(UIVertex)));
        shader->SetBuffer(*buffer, Gpu::ElementRate::PerVertex);
    }
    buffer->SetData(mesh.vertices.data(), 0, needed);
    // The floor of 1 avoids dividing by zero when the screen has no size.
    const float w = static_cast<float>(std::max(1, Screen::width())), h = static_cast<float>(std::max(1, Screen::height()));
    shader->SetVector("pixelToClip", {2.0f / w, 2.0f / h, 0, 0});
    for (const UIBatch& batch : mesh.batches) {
        if (batch.count == 0) continue;
        // The shader samples a texture even for plain colour, so a batch with neither font nor
        // sprite binds the white pixel.
        const Gpu::Texture& texture = batch.texture.font     ? batch.texture.font->gpu()
                                      : batch.texture.sprite ? batch.texture.sprite->gpu()
                                                             : *white;
        shader->SetTexture("mainTexture", texture);
        Gpu::DrawProcedural(*shader, batch.count, 1, batch.first);
    }
}

}  // namespace Engine::UI
