#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/shaders.h"

namespace Engine {
namespace {

// Uniform locations of the surface program, looked up once.
struct SurfaceUniforms {
    GLint model, normalMatrix, viewProjection, color, mainTexture, hasTexture, lit, receiveShadows;
    GLint cameraPosition, ambientSky, ambientGround;
    GLint sunOn, sunDirection, sunColor, shadowsOn, shadowStrength, shadowMap, lightViewProjection, shadowTexel,
        shadowNormalBias;
    GLint pointCount, pointPosition, pointColor, pointRange;
    GLint fogOn, fogColor, fogDensity;

    void Find(GLuint p) {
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
};

// The six planes of a view-projection matrix, for sphere tests.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4& m) {
        for (int i = 0; i < 3; ++i) {
            planes[2 * i] = Vector4(m[0][3] + m[0][i], m[1][3] + m[1][i], m[2][3] + m[2][i], m[3][3] + m[3][i]);
            planes[2 * i + 1] = Vector4(m[0][3] - m[0][i], m[1][3] - m[1][i], m[2][3] - m[2][i], m[3][3] - m[3][i]);
        }
        for (Vector4& p : planes) p /= glm::length(Vector3(p));
    }
    bool Touches(Vector3 centre, float radius) const {
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

void BoundingSphere(const DrawItem& item, Vector3& centre, float& radius) {
    Vector3 c = (item.mesh->boundsMin + item.mesh->boundsMax) * 0.5f;
    Vector3 e = (item.mesh->boundsMax - item.mesh->boundsMin) * 0.5f;
    centre = Vector3(item.model * Vector4(c, 1));
    float scale = std::max({glm::length(Vector3(item.model[0])), glm::length(Vector3(item.model[1])),
                            glm::length(Vector3(item.model[2]))});
    radius = glm::length(e) * scale;
}

struct SkyUniforms {
    GLint inverseViewProjection, cameraPosition, zenith, horizon, ground, exponent, sunColor, toSun, sunOn, sunSize,
        stars, fogOn, fogColor;
    void Find(GLuint p) {
        auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
        inverseViewProjection = u("uInverseViewProjection"), cameraPosition = u("uCameraPosition");
        zenith = u("uZenith"), horizon = u("uHorizon"), ground = u("uGround"), exponent = u("uExponent");
        sunColor = u("uSunColor"), toSun = u("uToSun"), sunOn = u("uSunOn"), sunSize = u("uSunSize");
        stars = u("uStars"), fogOn = u("uFogOn"), fogColor = u("uFogColor");
    }
};

struct PostUniforms {
    GLint scene, exposure, chromaticAberration, saturation, vignetteIntensity, vignetteSmoothness, vignetteColor, aspect;
    void Find(GLuint p) {
        auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
        scene = u("uScene"), exposure = u("uExposure"), chromaticAberration = u("uChromaticAberration");
        saturation = u("uSaturation"), vignetteIntensity = u("uVignetteIntensity");
        vignetteSmoothness = u("uVignetteSmoothness"), vignetteColor = u("uVignetteColor"), aspect = u("uAspect");
    }
};

void SetVec3(GLint location, Vector3 v) { glUniform3f(location, v.x, v.y, v.z); }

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

struct Renderer::Impl {
    Gpu::Shader surface{"surface", Shaders::kSurfaceVertex, Shaders::kSurfaceFragment};
    Gpu::Shader shadow{"shadow", Shaders::kShadowVertex, Shaders::kShadowFragment};
    Gpu::Shader sky{"sky", Shaders::kFullScreenVertex, Shaders::kSkyFragment};
    Gpu::Shader line{"debug lines", Shaders::kLineVertex, Shaders::kLineFragment};
    Gpu::Shader post{"post-processing", Shaders::kFullScreenVertex, Shaders::kPostFragment};
    SurfaceUniforms su{};
    SkyUniforms skyU{};
    PostUniforms postU{};
    GLint shadowModel = -1, shadowLightViewProjection = -1, lineViewProjection = -1;

    GLuint emptyVao = 0;
    GLuint lineVao = 0, lineVbo = 0;
    std::size_t lineCapacity = 0;

    GLuint shadowFbo = 0, shadowDepth = 0;
    int shadowSize = 0;

    GLuint hdrFbo = 0, hdrColor = 0, hdrDepth = 0;
    int width = 0, height = 0;

    Impl() {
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

    ~Impl() {
        if (!Gpu::HasContext()) return;
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &lineVao);
        glDeleteBuffers(1, &lineVbo);
        ReleaseShadowMap();
        ReleaseTarget();
    }

    void ReleaseShadowMap() {
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowDepth) glDeleteTextures(1, &shadowDepth);
        shadowFbo = shadowDepth = 0;
    }

    void ReleaseTarget() {
        if (hdrFbo) glDeleteFramebuffers(1, &hdrFbo);
        if (hdrColor) glDeleteTextures(1, &hdrColor);
        if (hdrDepth) glDeleteRenderbuffers(1, &hdrDepth);
        hdrFbo = hdrColor = hdrDepth = 0;
    }

    void EnsureShadowMap(int size) {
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

    void EnsureTarget(int w, int h) {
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

    // An orthographic box around the part of the view within shadowDistance,
    // snapped to whole shadow texels so shadows do not shimmer as the camera moves.
    Matrix4 SunMatrix(const ViewData& view, Vector3 direction) const {
        float reach = view.shadowDistance;
        float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
        float farHalfHeight = reach * tanHalf;
        float farHalfWidth = farHalfHeight * view.aspect;
        // Bounding sphere of the frustum slice [near, reach].
        float centreDistance = std::min(reach, (reach * reach + farHalfWidth * farHalfWidth + farHalfHeight * farHalfHeight) /
                                                   (2 * reach));
        Vector3 centre = view.position + view.forward * centreDistance;
        float radius = glm::length(Vector3(farHalfWidth, farHalfHeight, reach - centreDistance));
        radius = std::ceil(radius);
        Vector3 up = std::abs(direction.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        Matrix4 lightView = glm::lookAtLH(Vector3(0), direction, up);
        float texel = 2 * radius / static_cast<float>(shadowSize);
        Vector3 c = Vector3(lightView * Vector4(centre, 1));
        c.x = std::floor(c.x / texel) * texel;
        c.y = std::floor(c.y / texel) * texel;
        Matrix4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                             c.z - radius * 3, c.z + radius);
        return projection * lightView;
    }
};

Renderer::Renderer() : impl(std::make_unique<Impl>()) {}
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
    Matrix4 lightViewProjection(1.0f);

    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // Opaque items by mesh and texture, transparent ones far to near.
    for (DrawItem& item : list.items)
        item.sortKey = item.transparent ? -glm::length(Vector3(item.model[3]) - view.position) : 0;
    std::sort(list.items.begin(), list.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (a.transparent) return a.sortKey < b.sortKey;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.mesh < b.mesh;
    });

    if (shadows) {
        r.EnsureShadowMap(shadowMapSize);
        lightViewProjection = r.SunMatrix(view, list.sun.direction);
        Frustum lightFrustum(lightViewProjection);
        glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
        glViewport(0, 0, r.shadowSize, r.shadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        glDisable(GL_CULL_FACE);  // thin and open meshes cast shadows from both sides
        glUseProgram(r.shadow.handle());
        glUniformMatrix4fv(r.shadowLightViewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
        for (const DrawItem& item : list.items) {
            if (item.transparent || !item.castShadows || !item.mesh || item.mesh->empty()) continue;
            Vector3 centre;
            float radius;
            BoundingSphere(item, centre, radius);
            // Casters behind the box towards the light still shadow it: test x and y only.
            bool outside = false;
            for (int i = 0; i < 4 && !outside; ++i) {
                const Vector4& p = lightFrustum.planes[i];
                outside = glm::dot(Vector3(p), centre) + p.w < -radius;
            }
            if (outside) continue;
            glUniformMatrix4fv(r.shadowModel, 1, GL_FALSE, &item.model[0][0]);
            item.mesh->Draw();
            ++frameStats.drawCalls;
            frameStats.triangles += item.mesh->triangles();
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, r.hdrFbo);
    glViewport(0, 0, r.width, r.height);
    Vector3 clear = view.clearToSky ? list.sky.horizon : view.clearColor;
    glClearColor(clear.x, clear.y, clear.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Per-view uniforms of the surface program.
    const SurfaceUniforms& u = r.su;
    glUseProgram(r.surface.handle());
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    SetVec3(u.cameraPosition, view.position);
    SetVec3(u.ambientSky, view.ambientSky);
    SetVec3(u.ambientGround, view.ambientGround);
    glUniform1i(u.sunOn, list.sun.present ? 1 : 0);
    SetVec3(u.sunDirection, glm::normalize(list.sun.direction));
    SetVec3(u.sunColor, list.sun.color);
    glUniform1i(u.shadowsOn, shadows ? 1 : 0);
    glUniform1f(u.shadowStrength, list.sun.shadowStrength);
    glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
    glUniform1f(u.shadowTexel, r.shadowSize ? 1.0f / static_cast<float>(r.shadowSize) : 0.0f);
    glUniform1f(u.shadowNormalBias, view.shadowDistance / static_cast<float>(std::max(1, r.shadowSize)) * 1.5f);
    glUniform1i(u.mainTexture, 0);
    glUniform1i(u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? r.shadowDepth : 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(u.fogOn, list.fog.enabled ? 1 : 0);
    SetVec3(u.fogColor, list.fog.color);
    glUniform1f(u.fogDensity, list.fog.density);

    // Nearest point lights first when there are more than the program takes.
    if (static_cast<int>(list.pointLights.size()) > kMaxPointLights)
        std::partial_sort(list.pointLights.begin(), list.pointLights.begin() + kMaxPointLights, list.pointLights.end(),
                          [&](const PointLightData& a, const PointLightData& b) {
                              return glm::length(a.position - view.position) - a.range <
                                     glm::length(b.position - view.position) - b.range;
                          });
    int points = std::min(static_cast<int>(list.pointLights.size()), kMaxPointLights);
    glUniform1i(u.pointCount, points);
    for (int i = 0; i < points; ++i) {
        const PointLightData& p = list.pointLights[static_cast<std::size_t>(i)];
        glUniform3f(u.pointPosition + i, p.position.x, p.position.y, p.position.z);
        glUniform3f(u.pointColor + i, p.color.x, p.color.y, p.color.z);
        glUniform1f(u.pointRange + i, std::max(p.range, 1e-3f));
    }

    Frustum frustum(viewProjection);
    const Gpu::Texture* boundTexture = nullptr;
    bool blending = false;
    auto drawItem = [&](const DrawItem& item) {
        if (!item.mesh || item.mesh->empty()) return;
        Vector3 centre;
        float radius;
        BoundingSphere(item, centre, radius);
        if (!frustum.Touches(centre, radius)) {
            ++frameStats.culled;
            return;
        }
        if (item.transparent != blending) {
            blending = item.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        if (item.texture != boundTexture) {
            boundTexture = item.texture;
            glBindTexture(GL_TEXTURE_2D, item.texture ? item.texture->handle() : 0);
        }
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, &item.model[0][0]);
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
        glUniform4f(u.color, item.color.x, item.color.y, item.color.z, item.color.w);
        glUniform1i(u.hasTexture, item.texture ? 1 : 0);
        glUniform1i(u.lit, item.lit ? 1 : 0);
        glUniform1i(u.receiveShadows, item.receiveShadows ? 1 : 0);
        item.mesh->Draw();
        ++frameStats.drawCalls;
        frameStats.triangles += item.mesh->triangles();
    };

    auto firstTransparent = std::find_if(list.items.begin(), list.items.end(),
                                         [](const DrawItem& i) { return i.transparent; });
    for (auto it = list.items.begin(); it != firstTransparent; ++it) drawItem(*it);

    if (view.clearToSky) {
        Matrix4 inverse = glm::inverse(viewProjection);
        const SkyData& s = list.sky;
        const SkyUniforms& k = r.skyU;
        glUseProgram(r.sky.handle());
        glUniformMatrix4fv(k.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
        SetVec3(k.cameraPosition, view.position);
        SetVec3(k.zenith, s.zenith);
        SetVec3(k.horizon, s.horizon);
        SetVec3(k.ground, s.ground);
        glUniform1f(k.exponent, s.exponent);
        SetVec3(k.sunColor, s.sunColor);
        SetVec3(k.toSun, -glm::normalize(list.sun.direction));
        glUniform1i(k.sunOn, list.sun.present && s.sunSize > 0 ? 1 : 0);
        glUniform1f(k.sunSize, s.sunSize);
        glUniform1f(k.stars, s.stars);
        glUniform1i(k.fogOn, list.fog.enabled ? 1 : 0);
        SetVec3(k.fogColor, list.fog.color);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(r.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }

    if (!list.lines.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, r.lineVbo);
        if (list.lines.size() > r.lineCapacity) {
            r.lineCapacity = list.lines.capacity();
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.lineCapacity * sizeof(LineVertex)), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.lines.size() * sizeof(LineVertex)),
                        list.lines.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glUseProgram(r.line.handle());
        glUniformMatrix4fv(r.lineViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(r.lineVao);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(list.lines.size() & ~std::size_t(1)));
        glDisable(GL_BLEND);
    }

    if (firstTransparent != list.items.end()) {
        glUseProgram(r.surface.handle());
        for (auto it = firstTransparent; it != list.items.end(); ++it) drawItem(*it);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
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
