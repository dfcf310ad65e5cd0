#pragma once
// The renderer's GL state and its passes, shared by renderer.cpp and the
// renderer_<pass>.cpp files. Private to engine/render.
#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <cstdint>
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/gpu_instance.h"
#include "engine/render/renderer.h"

namespace Engine {

// Uniform locations of the surface program, looked up once.
struct SurfaceUniforms {
    GLint viewProjection, mainTexture, hasTexture, lit, receiveShadows;
    GLint cameraPosition, ambientSky, ambientGround;
    GLint sunOn, sunDirection, sunColor, shadowsOn, shadowStrength, shadowMap, lightViewProjection, shadowTexel,
        shadowSize, shadowNormalBias;
    GLint pointCount, pointPosition, pointColor, pointRange;
    GLint fogOn, fogColor, fogDensity;
    void Find(GLuint program);
};

struct SkyUniforms {
    GLint inverseViewProjection, cameraPosition, zenith, horizon, ground, exponent, sunColor, toSun, sunOn, sunSize,
        stars, fogOn, fogColor;
    void Find(GLuint program);
};

struct PostUniforms {
    GLint scene, exposure, chromaticAberration, saturation, vignetteIntensity, vignetteSmoothness, vignetteColor, aspect;
    void Find(GLuint program);
};

inline void SetVec3(GLint location, Vector3 v) { glUniform3f(location, v.x, v.y, v.z); }

/// The items of a sorted list a pass draws: [begin, end).
struct ItemRange {
    const DrawItem* begin = nullptr;
    const DrawItem* end = nullptr;
};

/// Consecutive instances of one mesh drawn in one call; `item` is the first,
/// whose surface state they all share.
struct Batch {
    const DrawItem* item = nullptr;
    const GpuMesh* mesh = nullptr;  ///< The mesh drawn (the item's, or its coarse stand-in in the shadow pass).
    int first = 0;  ///< Index of the first instance in the pass's instance list.
    int count = 0;  ///< Instances drawn.
    std::uint32_t firstIndex = 0, indexCount = 0;  ///< The run of the mesh's indices drawn; 0, 0 for all.
};

/// A shadow caster and the mesh it is drawn with.
struct Caster {
    const DrawItem* item = nullptr;
    const GpuMesh* mesh = nullptr;
};

/// A surface program built for one shadow filter, with or without point
/// lights, with its uniform locations.
struct SurfaceProgram {
    SurfaceProgram(ShadowFilter filter, bool pointLights);
    Gpu::Shader shader;
    SurfaceUniforms u{};
};

struct Renderer::Impl {
    using Clock = std::chrono::steady_clock;

    Impl(const RendererOptions& options, Stats& frameStats);
    ~Impl();

    // Passes, in the order DrawView runs them.
    /// Sorts the items (opaque by surface state, mesh and submission order;
    /// transparent far to near); returns the index of the first transparent item.
    std::size_t SortItems(const ViewData& view, RenderList& list) const;
    /// Renders the shadow casters among `opaque` into the shadow map; returns
    /// the sun's view-projection the surfaces sample it with.
    Matrix4 DrawShadows(const ViewData& view, const RenderList& list, ItemRange opaque, int mapSize);
    /// Clears the view's target and sets the surface program's per-view uniforms.
    void BeginSurfaces(const ViewData& view, RenderList& list, const Matrix4& viewProjection, bool shadows,
                       const Matrix4& lightViewProjection);
    /// Draws the items of `range` that touch `frustum` with the surface program;
    /// the Transparent pass blends them over what is drawn and leaves depth alone.
    void DrawSurfaces(ItemRange range, const Frustum& frustum, RenderPass pass);
    /// The sky behind everything drawn so far.
    void DrawSky(const ViewData& view, const RenderList& list, const Matrix4& viewProjection);
    /// The list's debug lines, blended, depth-tested.
    void DrawLines(const RenderList& list, const Matrix4& viewProjection);

    // Batches (renderer_batches.cpp).
    /// Starts the pass's instance list.
    void BeginBatches();
    /// Adds the item as an instance of `mesh`, to the last batch when it can
    /// join it. A mesh in clusters is drawn alone, as the runs of its clusters
    /// that touch the first `planes` planes of `volume`.
    void AddInstance(const DrawItem& item, const GpuMesh& mesh, RenderPass pass, const Frustum& volume, int planes);
    /// Uploads the instances to the pass's buffer and draws every batch with
    /// whatever program is bound, setting each batch's state first.
    void DrawBatches(RenderPass pass);

    /// Adds a draw to the pass's counts (and to the frame's mesh totals for mesh passes).
    void Count(RenderPass pass, int triangles);
    /// With RendererOptions::timePasses, waits for the GPU and adds the time
    /// since `since` to the pass; `since` becomes now.
    void EndPass(RenderPass pass, Clock::time_point& since);

    /// The surface program for the options' filter and the current view's lights.
    const SurfaceProgram& Surface() const;
    void EnsureShadowMap(int size);
    void EnsureTarget(int w, int h, bool compact);
    void ReleaseShadowMap();
    void ReleaseTarget();
    /// An orthographic box around the part of the view within its shadow distance.
    Matrix4 SunMatrix(const ViewData& view, Vector3 direction) const;

    const RendererOptions& options;
    Stats& stats;

    /// By filter (Box5x5, Tent3x3), then without and with point lights.
    std::array<std::unique_ptr<SurfaceProgram>, 4> surfaces;
    bool pointLightsInView = false;  ///< The view being drawn has point lights.
    Gpu::Shader shadow;
    Gpu::Shader sky;
    Gpu::Shader line;
    Gpu::Shader post;
    SkyUniforms skyU{};
    PostUniforms postU{};
    GLint shadowLightViewProjection = -1, lineViewProjection = -1;

    GLuint emptyVao = 0;
    GLuint lineVao = 0, lineVbo = 0;
    std::size_t lineCapacity = 0;  ///< Vertices the line buffer holds.

    // Per pass, so a pass never rewrites a buffer the previous one still draws from.
    GLuint instanceBuffer[kRenderPassCount] = {};
    std::size_t instanceCapacity[kRenderPassCount] = {};  ///< Instances each buffer holds.
    // Reused by every pass.
    std::vector<InstanceData> instances;
    std::vector<Batch> batches;
    std::vector<Caster> casters;

    GLuint shadowFbo = 0, shadowDepth = 0;
    int shadowSize = 0;  ///< Texels along each side of the current shadow map.

    GLuint hdrFbo = 0, hdrColor = 0, hdrDepth = 0;
    int width = 0, height = 0;  ///< Pixels of the HDR target.
    bool hdrCompact = false;    ///< The target was asked for as R11G11B10F.
};

}  // namespace Engine
