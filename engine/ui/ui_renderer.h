#pragma once
// Draws every enabled canvas over the finished frame, lowest sorting order
// first, each in drawing order: alpha-blended textured triangles in screen
// pixels, one draw per run of triangles that share a texture. Register it with
// the World after the scene renderer, so that it draws on top of the
// post-processed image. Needs the GL context for its whole life. When the
// world's RenderSystem has drawing turned off, it only lays the canvases out.
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/ui/ui_mesh.h"

namespace Engine::Gpu {
class Shader;
class StructuredBuffer;
class Texture;
}  // namespace Engine::Gpu

namespace Engine::UI {

class Canvas;

class UIRenderer : public System {
public:
    UIRenderer();  ///< Compiles the UI program; throws std::runtime_error when that fails.
    ~UIRenderer() override;

    void Render(World& world) override;

private:
    /// Lays out and gathers the triangles of every canvas.
    void BuildMesh(World& world, UIMesh& out);
    std::unique_ptr<Gpu::Shader> shader;
    std::unique_ptr<Gpu::StructuredBuffer> buffer;
    std::unique_ptr<Gpu::Texture> white;  ///< Bound for batches of plain colour alone.
    std::vector<Canvas*> canvases;
    UIMesh mesh;
};

}  // namespace Engine::UI
