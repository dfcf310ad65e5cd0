// The shadow pass: depth of the sun's casters, seen from the sun.
#include <algorithm>
#include <cmath>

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
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glDisable(GL_CULL_FACE);  // thin and open meshes cast shadows from both sides
    glUseProgram(shadow.handle());
    glUniformMatrix4fv(shadowLightViewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
    PassCounts& counts = stats.passes[static_cast<std::size_t>(RenderPass::Shadows)];
    for (const DrawItem* item = opaque.begin; item != opaque.end; ++item) {
        if (!item->castShadows || !item->mesh || item->mesh->empty()) continue;
        // Casters behind the box towards the light still shadow it: the sides only.
        if (!lightFrustum.Touches(WorldBounds(*item), Frustum::kSidePlanes)) {
            ++counts.culled;
            continue;
        }
        glUniformMatrix4fv(shadowModel, 1, GL_FALSE, &item->model[0][0]);
        DrawMesh(*item, RenderPass::Shadows);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    return lightViewProjection;
}

}  // namespace Engine
