#pragma once
// The GL renderer: draws views described by RenderLists into a linear HDR
// image (shadow map from the directional light, opaque meshes, sky, debug
// lines, transparent meshes), then resolves that image to the screen through
// the post-processing pass (tone mapping, grading, gamma). Needs a current GL
// context; one instance per context.
//
// A frame:  BeginFrame(w, h); DrawView(view, list) for each camera; Resolve(post);
// after which the screen holds the finished 3D image and UI may draw on top.
//
// A view is drawn in passes, in this order: sort the items (opaque by surface
// state, then mesh, then the order they were listed in; transparent far to
// near), shadows (the sun's depth map), opaque, sky (behind everything
// opaque), lines, transparent; Resolve is the post pass. Each pass lives in
// its own file (renderer_<pass>.cpp) and counts what it draws. Runs of sorted
// items that share a mesh and surface state are drawn as one instanced call
// (renderer_batches.cpp); each item is still culled on its own.
#include <array>
#include <memory>

#include "engine/render/render_frame.h"
#include "engine/render/renderer_options.h"

namespace Engine {

/// The passes that draw, in the order a view runs them.
enum class RenderPass { Shadows, Opaque, Sky, Lines, Transparent, Post };
inline constexpr int kRenderPassCount = 6;

/// What one pass drew in the last frame (summed over its views).
struct PassCounts {
    int drawCalls = 0;  ///< Draw calls issued (an instanced call counts once).
    int triangles = 0;  ///< Triangles submitted, all instances (line segments for the lines pass).
    int culled = 0;     ///< Items skipped by the frustum test (and, for shadows, casters too small to show).
    double milliseconds = 0;  ///< Wall time until the GPU had finished the pass; 0 unless RendererOptions::timePasses.
};

class Renderer {
public:
    static constexpr int kMaxPointLights = 8;

    Renderer();  ///< Compiles the programs; throws std::runtime_error when that fails.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Starts a frame of `width` x `height` pixels (the screen size).
    void BeginFrame(int width, int height);
    /// Draws one view; sorts `list.items` in place.
    void DrawView(const ViewData& view, RenderList& list);
    /// Post-processes the frame's image onto the default framebuffer.
    void Resolve(const PostData& post);

    /// Counts of the last frame.
    struct Stats {
        int drawCalls = 0;   ///< Mesh draws in the shadow, opaque and transparent passes.
        int triangles = 0;   ///< Triangles of those draws, all instances.
        int culled = 0;      ///< Items skipped by frustum culling in the opaque and transparent passes.
        std::array<PassCounts, kRenderPassCount> passes{};  ///< Per pass, indexed by RenderPass.

        const PassCounts& of(RenderPass pass) const { return passes[static_cast<std::size_t>(pass)]; }
    };
    const Stats& stats() const { return frameStats; }

    RendererOptions options;  ///< Read at every BeginFrame and DrawView; may change between frames.

    /// Blocks until the GPU has finished everything submitted (glFinish).
    static void WaitForGpu();

private:
    struct Impl;
    Stats frameStats;  ///< Filled by the passes; declared first, as impl refers to it.
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
