#pragma once
// The renderer's GL state and its passes, shared by renderer.cpp and the
// renderer_<pass>.cpp files. Private to engine/render.
#include <cstddef>

#include "engine/render/frustum.h"
#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/renderer.h"

namespace Engine {

// Uniform locations of the surface program, looked up once.
struct SurfaceUniforms {
    GLint model, normalMatrix, viewProjection, color, mainTexture, hasTexture, lit, receiveShadows;
    GLint cameraPosition, ambientSky, ambientGround;
    GLint sunOn, sunDirection, sunColor, shadowsOn, shadowStrength, shadowMap, lightViewProjection, shadowTexel,
        shadowNormalBias;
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

struct Renderer::Impl {
    explicit Impl(Stats& frameStats);
    ~Impl();

    // Passes, in the order DrawView runs them.
    /// Sorts the items (opaque by texture then mesh, transparent far to near);
    /// returns the index of the first transparent item.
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

    /// Draws the item's mesh with whatever program is bound and counts it for `pass`.
    void DrawMesh(const DrawItem& item, RenderPass pass);
    /// Adds a draw to the pass's counts (and to the frame's mesh totals for mesh passes).
    void Count(RenderPass pass, int triangles);

    void EnsureShadowMap(int size);
    void EnsureTarget(int w, int h);
    void ReleaseShadowMap();
    void ReleaseTarget();
    /// An orthographic box around the part of the view within its shadow distance.
    Matrix4 SunMatrix(const ViewData& view, Vector3 direction) const;

    Stats& stats;

    Gpu::Shader surface;
    Gpu::Shader shadow;
    Gpu::Shader sky;
    Gpu::Shader line;
    Gpu::Shader post;
    SurfaceUniforms su{};
    SkyUniforms skyU{};
    PostUniforms postU{};
    GLint shadowModel = -1, shadowLightViewProjection = -1, lineViewProjection = -1;

    GLuint emptyVao = 0;
    GLuint lineVao = 0, lineVbo = 0;
    std::size_t lineCapacity = 0;  ///< Vertices the line buffer holds.

    GLuint shadowFbo = 0, shadowDepth = 0;
    int shadowSize = 0;  ///< Texels along each side of the current shadow map.

    GLuint hdrFbo = 0, hdrColor = 0, hdrDepth = 0;
    int width = 0, height = 0;  ///< Pixels of the HDR target.
};

}  // namespace Engine
