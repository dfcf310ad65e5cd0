#pragma once
// The renderer as a frame system. Its Render draws the frame: for each enabled
// camera in depth order, the mesh renderers, skinned meshes and skeletons of the layers it
// draws, lit by the scene's lights, over the sky and fog of the scene's
// RenderSettings, with the frame's debug lines; then the post-processing pass
// of the last camera's profile onto the screen. Systems registered after it
// (the UI) draw on top of that; end-of-frame routines may draw after them
// (Gpu::DrawProcedural); the window presents the screen after the frame.
//
// Needs the window's GL context to be current when made, while rendering and
// when destroyed. One per World; Debug::DrawLine goes to the latest made.
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"

namespace Engine {

class Camera;
class Light;
class SkeletonRenderer;
class SkinnedMeshRenderer;
class SkinningPass;
class SkyMaterial;
class GpuMesh;

class RenderSystem : public System {
public:
    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Render(World& world) override;

    /// Adds a debug line (see debug_draw.h); `duration` in game seconds.
    void AddLine(Vector3 start, Vector3 end, Color color, float duration);
    /// The system debug lines go to, or null.
    static RenderSystem* active();

    /// Gathers what `camera` would draw this frame without drawing it (the CPU
    /// side of Render, for measurements and inspection). Skeletons are included
    /// as last rebuilt by Render.
    const RenderList& CollectView(World& world, const Camera& camera);

    /// Levels of detail of the round primitives: 0 full, each next one half the segments.
    static constexpr int kDetailLevels = 3;
    /// The shared mesh of a procedural primitive (empty for None) at `detail`
    /// (0 .. kDetailLevels - 1; boxes and planes have only one).
    const GpuMesh& PrimitiveMesh(PrimitiveType type, int detail = 0);

    /// When false, Render keeps the frame's bookkeeping (debug-line lifetimes)
    /// but draws nothing: headless runs draw only the frames they keep.
    bool drawEnabled = true;

    Renderer& renderer() { return gl; }
    const Renderer::Stats& stats() const { return gl.stats(); }

private:
    void Draw(World& world);
    void Gather(World& world);
    void FillList(const Camera& camera);
    /// The detail level for a primitive whose full mesh is `full`, placed by
    /// `model`, from its radius on screen.
    int DetailFor(const GpuMesh& full, const Matrix4& model, const Matrix4& viewProjection, float pixelsPerUnit) const;

    struct TimedLine {
        LineVertex a, b;
        float duration = 0;  ///< Game seconds it lasts; 0 for one frame.
        double until = -1;   ///< Game time it is dropped at, set when first drawn.
    };

    Renderer gl;
    std::unique_ptr<GpuMesh> primitives[7][kDetailLevels];
    std::shared_ptr<SkyMaterial> defaultSky;
    std::vector<TimedLine> debugLines;
    // Reused every frame.
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<SkeletonRenderer*> skeletons;
    std::vector<const GpuMesh*> skeletonMeshes;
    std::vector<SkinnedMeshRenderer*> skinned;
    std::vector<const GpuMesh*> skinnedMeshes;
    std::unique_ptr<SkinningPass> skinning;  ///< Made with the first skinned mesh.
    std::vector<Light*> lights;
    RenderList list;
    ViewData view;
};

}  // namespace Engine
