// The opaque and transparent passes: lit meshes with the surface program.
#include <algorithm>

#include "engine/render/gpu_mesh.h"
#include "engine/render/renderer_impl.h"

namespace Engine {

// Sets what one view's surfaces share, so it has to run before DrawSurfaces. It may reorder
// list.pointLights.
void Renderer::Impl::BeginSurfaces(const ViewData& view, RenderList& list, const Matrix4& viewProjection,
                                   bool shadows, const Matrix4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, hdrFbo);
    glViewport(0, 0, width, height);
    const Vector3 clear = view.clearToSky ? list.sky.horizon : view.clearColor;
    glClearColor(clear.x, clear.y, clear.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Nearest point lights first when there are more than the program takes.
    if (static_cast<int>(list.pointLights.size()) > kMaxPointLights)
        std::partial_sort(list.pointLights.begin(), list.pointLights.begin() + kMaxPointLights, list.pointLights.end(),
                          [&](const PointLightData& a, const PointLightData& b) {
                              // Compares the distance to the edge of each light's reach, not to
                              // its centre: a light 30 away with range 25 scores 5 and goes before
                              // one 10 away with range 2, which scores 8.
                              return glm::length(a.position - view.position) - a.range <
                                     glm::length(b.position - view.position) - b.range;
                          });
    // The shader's light arrays hold 8 entries, so kMaxPointLights must not exceed that.
    const int points = std::min(static_cast<int>(list.pointLights.size()), kMaxPointLights);
    pointLightsInView = points > 0;
    const SurfaceUniforms& u = Surface().u;
    glUseProgram(Surface().shader.handle());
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
    glUniform1f(u.shadowTexel, shadowSize ? 1.0f / static_cast<float>(shadowSize) : 0.0f);
    glUniform1f(u.shadowSize, static_cast<float>(shadowSize));
    // The offset grows with the distance covered per texel: 100 units over 1024 texels gives about
    // 0.15. The max only guards the division when there is no shadow map.
    glUniform1f(u.shadowNormalBias, view.shadowDistance / static_cast<float>(std::max(1, shadowSize)) * 1.5f);
    glUniform1i(u.mainTexture, 0);
    // The two samplers differ in type, and OpenGL refuses to draw if such samplers share a unit.
    glUniform1i(u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowDepth : 0);
    // Later texture binds must land on unit 0, not replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(u.fogOn, list.fog.enabled ? 1 : 0);
    SetVec3(u.fogColor, list.fog.color);
    glUniform1f(u.fogDensity, list.fog.density);

    glUniform1i(u.pointCount, points);
    for (int i = 0; i < points; ++i) {
        const PointLightData& p = list.pointLights[static_cast<std::size_t>(i)];
        glUniform3f(u.pointPosition + i, p.position.x, p.position.y, p.position.z);
        glUniform3f(u.pointColor + i, p.color.x, p.color.y, p.color.z);
        // The shader divides by the range squared, so it must not be 0.
        glUniform1f(u.pointRange + i, std::max(p.range, 1e-3f));
    }
}

// Culls by bounding sphere, gathers the rest into batches, then draws them. Items are added in the
// range's order, which for transparent ones is SortItems' far to near.
void Renderer::Impl::DrawSurfaces(ItemRange range, const Frustum& frustum, RenderPass pass) {
    PassCounts& counts = stats.passes[static_cast<std::size_t>(pass)];
    BeginBatches();
    for (const DrawItem* item = range.begin; item != range.end; ++item) {
        if (!item->mesh || item->mesh->empty()) continue;
        if (!frustum.Touches(WorldBounds(*item))) {
            ++counts.culled;
            ++stats.culled;
            continue;
        }
        AddInstance(*item, *item->mesh, pass, frustum, Frustum::kAllPlanes);
    }
    const bool blend = pass == RenderPass::Transparent;
    // Uniforms belong to a program, so this must be the one BeginSurfaces filled.
    glUseProgram(Surface().shader.handle());
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still depth tested but do not write depth, so they cannot hide
        // one another.
        glDepthMask(GL_FALSE);
    }
    DrawBatches(pass);
    if (blend) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace Engine
