#pragma once
// The GL renderer: draws views described by RenderLists into a linear HDR
// image (shadow map from the directional light, opaque meshes, sky, debug
// lines, transparent meshes), then resolves that image to the screen through
// the post-processing pass (tone mapping, grading, gamma). Needs a current GL
// context; one instance per context.
//
// A frame:  BeginFrame(w, h); DrawView(view, list) for each camera; Resolve(post);
// after which the screen holds the finished 3D image and UI may draw on top.
#include <memory>

#include "engine/render/render_frame.h"

namespace Engine {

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
        int drawCalls = 0;   ///< Mesh draws in all passes.
        int triangles = 0;   ///< Triangles submitted.
        int culled = 0;      ///< Items skipped by frustum culling in the main pass.
    };
    const Stats& stats() const { return frameStats; }

    int shadowMapSize = 2048;  ///< Texels along each side of the shadow map.

    /// Blocks until the GPU has finished everything submitted (glFinish).
    static void WaitForGpu();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    Stats frameStats;
};

}  // namespace Engine
