// The shadow pass: depth of the sun's casters, seen from the sun.
#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gpu_mesh.h"
#include "engine/render/renderer_impl.h"

namespace Engine {

// The box covers the bounding sphere of the view's slice [near, shadowDistance],
// snapped to whole shadow texels so shadows do not shimmer as the camera moves.
Matrix4 Renderer::Impl::SunMatrix(const ViewData& view, Vector3 direction) const {
    float reach = view.shadowDistance;
    float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    float farHalfHeight = reach * tanHalf;
    float farHalfWidth = farHalfHeight * view.aspect;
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

Matrix4 Renderer::Impl::DrawShadows(const ViewData& view, const RenderList& list, ItemRange opaque, int mapSize) {
    EnsureShadowMap(mapSize);
    const Matrix4 lightViewProjection = SunMatrix(view, list.sun.direction);
    const Frustum lightFrustum(lightViewProjection);
    // World size of one texel: the box's width (from its x row) over the map.
    const float texel = 2.0f / (glm::length(Vector3(lightViewProjection[0][0], lightViewProjection[1][0],
                                                    lightViewProjection[2][0])) *
                                static_cast<float>(shadowSize));
    const bool tight = options.tightShadowCasters;
    PassCounts& counts = stats.passes[static_cast<std::size_t>(RenderPass::Shadows)];
    casters.clear();
    for (const DrawItem* item = opaque.begin; item != opaque.end; ++item) {
        if (!item->castShadows || !item->mesh || item->mesh->empty()) continue;
        const BoundingSphere bounds = WorldBounds(*item);
        // The box reaches three times its radius towards the light, further
        // than anything that can shadow the view, and what lies beyond its far
        // side is behind every surface it holds: its whole volume decides.
        // Casters narrower than two texels leave no shadow the filter keeps.
        const bool seen = tight ? lightFrustum.Touches(bounds) && bounds.radius >= texel
                                : lightFrustum.Touches(bounds, Frustum::kSidePlanes);
        if (!seen) {
            ++counts.culled;
            continue;
        }
        // A small caster's outline spans few texels and the filter blurs it
        // over more: under 24 texels across its radius the coarse stand-in
        // misses the true outline by less than two texels.
        const bool coarse = tight && item->coarseMesh && bounds.radius < 24 * texel;
        casters.push_back({item, coarse ? item->coarseMesh : item->mesh});
    }
    // Depth alone is the same in any order, so casters go by mesh for the
    // longest batches (and by submission order within one, for equal runs).
    if (options.batching)
        std::sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) {
            return std::make_pair(a.mesh->serial(), a.item->order) < std::make_pair(b.mesh->serial(), b.item->order);
        });
    BeginBatches();
    const int planes = tight ? Frustum::kAllPlanes : Frustum::kSidePlanes;
    for (const Caster& caster : casters)
        AddInstance(*caster.item, *caster.mesh, RenderPass::Shadows, lightFrustum, planes);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glDisable(GL_CULL_FACE);  // thin and open meshes cast shadows from both sides
    glUseProgram(shadow.handle());
    glUniformMatrix4fv(shadowLightViewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
    DrawBatches(RenderPass::Shadows);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    return lightViewProjection;
}

}  // namespace Engine
