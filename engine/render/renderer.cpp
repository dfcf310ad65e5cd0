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
    glTexStorage2D(GL_TEXTURE_2D, 1, format, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

void SurfaceUniforms::Find(GLuint p) {
    auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
    model = u("uModel"), normalMatrix = u("uNormalMatrix"), viewProjection = u("uViewProjection");
    color = u("uColor"), mainTexture = u("uMainTexture"), hasTexture = u("uHasTexture"), lit = u("uLit");
    receiveShadows = u("uReceiveShadows");
    cameraPosition = u("uCameraPosition"), ambientSky = u("uAmbientSky"), ambientGround = u("uAmbientGround");
    sunOn = u("uSunOn"), sunDirection = u("uSunDirection"), sunColor = u("uSunColor");
    shadowsOn = u("uShadowsOn"), shadowStrength = u("uShadowStrength"), shadowMap = u("uShadowMap");
    lightViewProjection = u("uLightViewProjection"), shadowTexel = u("uShadowTexel");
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

Renderer::Impl::Impl(Stats& frameStats)
    : stats(frameStats),
      surface("surface", Shaders::kSurfaceVertex, Shaders::kSurfaceFragment),
      shadow("shadow", Shaders::kShadowVertex, Shaders::kShadowFragment),
      sky("sky", Shaders::kFullScreenVertex, Shaders::kSkyFragment),
      line("debug lines", Shaders::kLineVertex, Shaders::kLineFragment),
      post("post-processing", Shaders::kFullScreenVertex, Shaders::kPostFragment) {
    su.Find(surface.handle());
    skyU.Find(sky.handle());
    postU.Find(post.handle());
    lineViewProjection = glGetUniformLocation(line.handle(), "uViewProjection");
    shadowModel = glGetUniformLocation(shadow.handle(), "uModel");
    shadowLightViewProjection = glGetUniformLocation(shadow.handle(), "uLightViewProjection");
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &lineVao);
    glGenBuffers(1, &lineVbo);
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

Renderer::Impl::~Impl() {
    if (!Gpu::HasContext()) return;
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &lineVao);
    glDeleteBuffers(1, &lineVbo);
    ReleaseShadowMap();
    ReleaseTarget();
}

void Renderer::Impl::ReleaseShadowMap() {
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowDepth) glDeleteTextures(1, &shadowDepth);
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::EnsureTarget(int w, int h) {
    if (hdrFbo && w == width && h == height) return;
    ReleaseTarget();
    width = w;
    height = h;
    hdrColor = LinearClampedTexture(GL_RGBA16F, w, h);
    glGenRenderbuffers(1, &hdrDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, hdrDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &hdrFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, hdrFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, hdrColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, hdrDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::Count(RenderPass pass, int triangles) {
    PassCounts& counts = stats.passes[static_cast<std::size_t>(pass)];
    ++counts.drawCalls;
    counts.triangles += triangles;
    if (pass == RenderPass::Sky || pass == RenderPass::Lines) return;
    ++stats.drawCalls;
    stats.triangles += triangles;
}

void Renderer::Impl::DrawMesh(const DrawItem& item, RenderPass pass) {
    item.mesh->Draw();
    Count(pass, item.mesh->triangles());
}

Renderer::Renderer() : impl(std::make_unique<Impl>(frameStats)) {}
Renderer::~Renderer() = default;

void Renderer::WaitForGpu() { glFinish(); }

void Renderer::BeginFrame(int width, int height) {
    frameStats = {};
    impl->EnsureTarget(std::max(1, width), std::max(1, height));
    glBindFramebuffer(GL_FRAMEBUFFER, impl->hdrFbo);
    glViewport(0, 0, impl->width, impl->height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::DrawView(const ViewData& view, RenderList& list) {
    Impl& r = *impl;
    const Matrix4 viewProjection = view.projection * view.view;
    const bool shadows = list.sun.present && list.sun.shadows && list.sun.shadowStrength > 0;

    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    const std::size_t firstTransparent = r.SortItems(view, list);
    const DrawItem* items = list.items.data();
    const ItemRange opaque{items, items + firstTransparent};
    const ItemRange transparent{items + firstTransparent, items + list.items.size()};

    const Matrix4 lightViewProjection = shadows ? r.DrawShadows(view, list, opaque, shadowMapSize) : Matrix4(1.0f);
    r.BeginSurfaces(view, list, viewProjection, shadows, lightViewProjection);
    const Frustum frustum(viewProjection);
    r.DrawSurfaces(opaque, frustum, RenderPass::Opaque);
    if (view.clearToSky) r.DrawSky(view, list, viewProjection);
    if (!list.lines.empty()) r.DrawLines(list, viewProjection);
    if (transparent.begin != transparent.end) r.DrawSurfaces(transparent, frustum, RenderPass::Transparent);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::Resolve(const PostData& post) {
    Impl& r = *impl;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, r.width, r.height);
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
    glUniform1f(u.vignetteSmoothness, std::clamp(post.vignetteSmoothness, 0.01f, 1.0f));
    SetVec3(u.vignetteColor, post.vignetteColor);
    glUniform1f(u.aspect, static_cast<float>(r.width) / static_cast<float>(r.height));
    glBindVertexArray(r.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace Engine
