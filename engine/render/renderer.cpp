/*
 * Owns the GL side of a frame: the programs, the HDR target, the shadow map and the order in which
 * the passes run. BeginFrame zeroes the counts and readies the target, each DrawView sorts its
 * list and sends it through the passes into that target, and Resolve draws the target's colour
 * texture onto the default framebuffer. The passes share one Impl, which refers back to the
 * Renderer's options and counts, so option changes take effect without rebuilding it. The target
 * and shadow map are kept between frames and rebuilt only when their size or requested format
 * changes.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gpu_mesh.h"
#include "engine/render/renderer_impl.h"
#include "engine/render/shaders.h"

namespace Engine {
namespace {

/// A new `w` x `h` texture of `format`, filtered linearly and clamped at its
/// edges; it is left bound.
GLuint LinearClampedTexture(GLenum format, int w, int h) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Immutable storage with a single level: a new size or format needs a new texture, and the
    // minifying filter must be one that reads no mipmaps, or the texture would be incomplete.
    glTexStorage2D(GL_TEXTURE_2D, 1, format, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

/// The shadow map's side for a screen of `rows` pixels: the map spans about
/// the width of what the camera sees up close, so about one and a half texels per
/// row is as sharp as the filter shows. The smallest power of two at least
/// 1.4 times the rows, 512 to 2048 (1024 at 720 rows).
int ShadowMapSizeFor(int rows) {
    // The test is size < 1.4 * rows in whole numbers. For 1080 rows the right side is 7560: 512
    // gives 2560 and 1024 gives 5120, both too small, so the result is 2048, where the loop stops
    // however tall the screen is.
    int size = 512;
    while (size < 2048 && size * 5 < rows * 7) size *= 2;
    return size;
}

}  // namespace

// A uniform the linked program doesn't use gets location -1, which glUniform calls silently
// ignore. The variants built with and without point lights can therefore share this one struct and
// the code that sets it.
void SurfaceUniforms::Find(GLuint p) {
    auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
    viewProjection = u("uViewProjection");
    mainTexture = u("uMainTexture"), hasTexture = u("uHasTexture"), lit = u("uLit");
    receiveShadows = u("uReceiveShadows");
    cameraPosition = u("uCameraPosition"), ambientSky = u("uAmbientSky"), ambientGround = u("uAmbientGround");
    sunOn = u("uSunOn"), sunDirection = u("uSunDirection"), sunColor = u("uSunColor");
    shadowsOn = u("uShadowsOn"), shadowStrength = u("uShadowStrength"), shadowMap = u("uShadowMap");
    lightViewProjection = u("uLightViewProjection"), shadowTexel = u("uShadowTexel"), shadowSize = u("uShadowSize");
    shadowNormalBias = u("uShadowNormalBias");
    pointCount = u("uPointCount"), pointPosition = u("uPointPosition"), pointColor = u("uPointColor");
    pointRange = u("uPointRange");
    fogOn = u("uFogOn"), fogColor = u("uFogColor"), fogDensity = u("uFogDensity");
}

void SkyUniforms::Find(GLuint p) {
    auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
    inverseViewProjection = u("uInverseViewProjection"), cameraPosition = u("uCameraPosition");
    zenith = u("uZenith"), horizon = u("uHorizon"), ground = u("uGround"), exponent = u("uExponent");
    sunColor = u("uSunColor"), toSun = u("uToSun"), sunOn = u("uSunOn"), sunSize = u("uSunSize");
    stars = u("uStars"), fogOn = u("uFogOn"), fogColor = u("uFogColor");
}

void PostUniforms::Find(GLuint p) {
    auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
    scene = u("uScene"), exposure = u("uExposure"), chromaticAberration = u("uChromaticAberration");
    saturation = u("uSaturation"), vignetteIntensity = u("uVignetteIntensity");
    vignetteSmoothness = u("uVignetteSmoothness"), vignetteColor = u("uVignetteColor"), aspect = u("uAspect");
}

SurfaceProgram::SurfaceProgram(ShadowFilter filter, bool pointLights)
    : shader("surface", Shaders::kSurfaceVertex, Shaders::SurfaceFragment(filter, pointLights)) {
    u.Find(shader.handle());
}

// Keeps references to the options and counts rather than copies, so both must outlive this object.
// Needs a current context, since the programs are built in the initialiser list.
Renderer::Impl::Impl(const RendererOptions& rendererOptions, Stats& frameStats)
    : options(rendererOptions),
      stats(frameStats),
      shadow("shadow", Shaders::kShadowVertex, Shaders::kShadowFragment),
      sky("sky", Shaders::kFullScreenVertex, Shaders::kSkyFragment),
      line("debug lines", Shaders::kLineVertex, Shaders::kLineFragment),
      post("post-processing", Shaders::kFullScreenVertex, Shaders::kPostFragment) {
    // Index 0 is the box filter without point lights, 1 the box with them, 2 the tent without, 3
    // the tent with. Surface() computes its index from the same layout, so the two must change
    // together.
    for (std::size_t i = 0; i < surfaces.size(); ++i)
        surfaces[i] = std::make_unique<SurfaceProgram>(i < 2 ? ShadowFilter::Box5x5 : ShadowFilter::Tent3x3, i % 2 == 1);
    skyU.Find(sky.handle());
    postU.Find(post.handle());
    lineViewProjection = glGetUniformLocation(line.handle(), "uViewProjection");
    shadowLightViewProjection = glGetUniformLocation(shadow.handle(), "uLightViewProjection");
    // A core profile refuses to draw with no vertex array bound, even when the draw reads no
    // attributes; this one has none and serves such draws.
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &lineVao);
    glGenBuffers(1, &lineVbo);
    glGenBuffers(kRenderPassCount, instanceBuffer);
    // The vertex array remembers the buffer bound at each glVertexAttribPointer call. DrawLines
    // can later give lineVbo larger storage without repeating this setup, because the buffer's
    // name stays the same.
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Without a context no GL call may be made, and the objects have gone with it, so there is nothing
// left to delete.
Renderer::Impl::~Impl() {
    if (!Gpu::HasContext()) return;
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &lineVao);
    glDeleteBuffers(1, &lineVbo);
    glDeleteBuffers(kRenderPassCount, instanceBuffer);
    ReleaseShadowMap();
    ReleaseTarget();
}

void Renderer::Impl::ReleaseShadowMap() {
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowDepth) glDeleteTextures(1, &shadowDepth);
    // Zeroed names make a second release harmless and tell EnsureShadowMap that it has to build a
    // new map.
    shadowFbo = shadowDepth = 0;
}

void Renderer::Impl::ReleaseTarget() {
    if (hdrFbo) glDeleteFramebuffers(1, &hdrFbo);
    if (hdrColor) glDeleteTextures(1, &hdrColor);
    if (hdrDepth) glDeleteRenderbuffers(1, &hdrDepth);
    hdrFbo = hdrColor = hdrDepth = 0;
}

void Renderer::Impl::EnsureShadowMap(int size) {
    if (shadowFbo && shadowSize == size) return;
    ReleaseShadowMap();
    shadowSize = size;
    shadowDepth = LinearClampedTexture(GL_DEPTH_COMPONENT24, size, size);
    // Works on the texture LinearClampedTexture left bound. With comparison on, a lookup returns
    // how much of its neighbourhood passes the depth test instead of a depth, and linear filtering
    // blends the four results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
    // The framebuffer has depth only, so colour drawing and reading are switched off; some GL
    // versions would otherwise call it incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The image holds light, never negative and far below R11G11B10F's 65000, so
// the packed format loses nothing a picture shows (the post pass dithers
// the gradients) at half the memory traffic of RGBA16F.
void Renderer::Impl::EnsureTarget(int w, int h, bool compact) {
    // Compares the format asked for, not the one obtained. After a fallback to RGBA16F the compact
    // request still matches, so the target isn't rebuilt every frame.
    if (hdrFbo && w == width && h == height && compact == hdrCompact) return;
    ReleaseTarget();
    width = w;
    height = h;
    hdrCompact = compact;
    glGenRenderbuffers(1, &hdrDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, hdrDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &hdrFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, hdrFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, hdrDepth);
    // Takes the first format the framebuffer is complete with. With compact set, R11G11B10F is
    // tried first, and if it can't be rendered to, its texture is deleted and replaced by an
    // RGBA16F one. The depth buffer is attached beforehand because completeness is judged on the
    // whole set.
    for (GLenum format : {compact ? GL_R11F_G11F_B10F : GL_RGBA16F, GL_RGBA16F}) {
        if (hdrColor) glDeleteTextures(1, &hdrColor);
        hdrColor = LinearClampedTexture(format, w, h);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, hdrColor, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) break;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// `triangles` already covers all instances: ten instances of a 12-triangle mesh in one call add 1
// draw call and 120 triangles. Sky, lines and post stay out of the frame totals, which count mesh
// draws only.
void Renderer::Impl::Count(RenderPass pass, int triangles) {
    PassCounts& counts = stats.passes[static_cast<std::size_t>(pass)];
    ++counts.drawCalls;
    counts.triangles += triangles;
    if (pass == RenderPass::Sky || pass == RenderPass::Lines || pass == RenderPass::Post) return;
    ++stats.drawCalls;
    stats.triangles += triangles;
}

// GL runs asynchronously, so only after glFinish does the clock include the GPU's work. Times add
// up over the frame's views until BeginFrame clears them.
void Renderer::Impl::EndPass(RenderPass pass, Clock::time_point& since) {
    if (!options.timePasses) return;
    glFinish();
    const Clock::time_point now = Clock::now();
    stats.passes[static_cast<std::size_t>(pass)].milliseconds +=
        std::chrono::duration<double, std::milli>(now - since).count();
    since = now;
}

// Depends on pointLightsInView, so the answer can differ from view to view. The tent filter with
// point lights gives 2 + 1 = 3.
const SurfaceProgram& Renderer::Impl::Surface() const {
    const std::size_t filter = options.shadowFilter == ShadowFilter::Tent3x3 ? 2 : 0;
    return *surfaces[filter + (pointLightsInView ? 1 : 0)];
}

// options and frameStats are declared before impl, so they exist when Impl binds to them and are
// destroyed after it.
Renderer::Renderer() : impl(std::make_unique<Impl>(options, frameStats)) {}
Renderer::~Renderer() = default;

void Renderer::WaitForGpu() { glFinish(); }

void Renderer::BeginFrame(int width, int height) {
    frameStats = {};
    // A window of zero size becomes a 1 x 1 target, which keeps the storage valid and the aspect
    // division in Resolve away from zero.
    impl->EnsureTarget(std::max(1, width), std::max(1, height), options.compactHdr);
    glBindFramebuffer(GL_FRAMEBUFFER, impl->hdrFbo);
    glViewport(0, 0, impl->width, impl->height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::DrawView(const ViewData& view, RenderList& list) {
    Impl& r = *impl;
    const Matrix4 viewProjection = view.projection * view.view;
    const bool shadows = list.sun.present && list.sun.shadows && list.sun.shadowStrength > 0;

    // Set afresh for each view, because Resolve and anything drawn between frames may leave other
    // state behind. Front faces are wound clockwise here, the reverse of GL's default.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // The sort's time goes to the shadow pass, the first to need it.
    Impl::Clock::time_point mark = Impl::Clock::now();
    // The ranges below, and the batches built from them, point straight into list.items, so the
    // list must not grow or be reordered until the view is done. With 10 items and a result of 7,
    // opaque is [0, 7) and transparent [7, 10).
    const std::size_t firstTransparent = r.SortItems(view, list);
    const DrawItem* items = list.items.data();
    const ItemRange opaque{items, items + firstTransparent};
    const ItemRange transparent{items + firstTransparent, items + list.items.size()};

    const int mapSize = options.shadowMapSize > 0 ? options.shadowMapSize : ShadowMapSizeFor(r.height);
    // Only opaque items cast shadows. The identity matrix merely fills the argument when there are
    // none; the `shadows` flag passed along with it tells BeginSurfaces so.
    const Matrix4 lightViewProjection = shadows ? r.DrawShadows(view, list, opaque, mapSize) : Matrix4(1.0f);
    r.EndPass(RenderPass::Shadows, mark);
    r.BeginSurfaces(view, list, viewProjection, shadows, lightViewProjection);
    const Frustum frustum(viewProjection);
    r.DrawSurfaces(opaque, frustum, RenderPass::Opaque);
    r.EndPass(RenderPass::Opaque, mark);
    // Following the opaque pass, the sky need only fill pixels no surface covers; preceding the
    // transparent one, it is there for those items to blend over.
    if (view.clearToSky) r.DrawSky(view, list, viewProjection);
    r.EndPass(RenderPass::Sky, mark);
    if (!list.lines.empty()) r.DrawLines(list, viewProjection);
    r.EndPass(RenderPass::Lines, mark);
    if (transparent.begin != transparent.end) r.DrawSurfaces(transparent, frustum, RenderPass::Transparent);
    // Called even when the pass was skipped, as after the others, so `mark` moves on and no pass
    // is charged for another's time.
    r.EndPass(RenderPass::Transparent, mark);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::Resolve(const PostData& post) {
    Impl& r = *impl;
    Impl::Clock::time_point mark = Impl::Clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, r.width, r.height);
    // The triangle must overwrite every pixel, so depth testing, culling and blending, which could
    // reject or mix it, are turned off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const PostUniforms& u = r.postU;
    glUseProgram(r.post.handle());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.hdrColor);
    glUniform1i(u.scene, 0);
    glUniform1f(u.exposure, post.exposure);
    glUniform1f(u.chromaticAberration, std::max(0.0f, post.chromaticAberration));
    glUniform1f(u.saturation, std::clamp(post.saturation, -100.0f, 100.0f));
    glUniform1f(u.vignetteIntensity, std::max(0.0f, post.vignetteIntensity));
    // A smoothness of 0 reaches the shader as 0.01, so it is never zero or negative there.
    glUniform1f(u.vignetteSmoothness, std::clamp(post.vignetteSmoothness, 0.01f, 1.0f));
    SetVec3(u.vignetteColor, post.vignetteColor);
    glUniform1f(u.aspect, static_cast<float>(r.width) / static_cast<float>(r.height));
    glBindVertexArray(r.emptyVao);
    // One triangle covers the screen, with no seam along a diagonal as two would have. No vertex
    // buffer is bound, so the vertex shader has to produce the corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    r.Count(RenderPass::Post, 1);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // Only the depth test is switched back on; culling and blending stay off for whatever draws
    // next.
    glEnable(GL_DEPTH_TEST);
    r.EndPass(RenderPass::Post, mark);
}

}  // namespace Engine
