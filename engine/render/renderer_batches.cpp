// Batches: sorted items that share a mesh (and, outside the shadow pass, a
// surface state) drawn as one instanced call, each with its own placement and
// colour from the pass's instance buffer.
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/gpu_mesh.h"
#include "engine/render/renderer_impl.h"

namespace Engine {
namespace {

bool SameSurface(const DrawItem& a, const DrawItem& b) {
    return a.texture == b.texture && a.lit == b.lit && a.receiveShadows == b.receiveShadows;
}

}  // namespace

void Renderer::Impl::BeginBatches() {
    instances.clear();
    batches.clear();
}

void Renderer::Impl::AddInstance(const DrawItem& item, const GpuMesh& mesh, RenderPass pass, const Frustum& volume,
                                 int planes) {
    InstanceData& instance = instances.emplace_back();
    instance.model = item.model;
    instance.color = item.color;
    // The depth-only shadow program reads the placement alone.
    if (pass != RenderPass::Shadows) {
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
        for (int c = 0; c < 3; ++c) instance.normalMatrix[c] = Vector4(normal[c], 0);
    }
    const int index = static_cast<int>(instances.size()) - 1;
    if (!mesh.clusters().empty()) {
        // Neighbouring clusters that are both in view are one run of indices.
        for (const MeshCluster& cluster : mesh.clusters()) {
            if (!volume.Touches(WorldBounds(item.model, cluster.boundsMin, cluster.boundsMax), planes)) continue;
            if (!batches.empty() && batches.back().first == index &&
                batches.back().firstIndex + batches.back().indexCount == cluster.firstIndex) {
                batches.back().indexCount += cluster.indexCount;
                continue;
            }
            batches.push_back({&item, &mesh, index, 1, cluster.firstIndex, cluster.indexCount});
        }
        return;
    }
    if (options.batching && !batches.empty()) {
        Batch& last = batches.back();
        if (last.mesh == &mesh && last.indexCount == 0 && (pass == RenderPass::Shadows || SameSurface(*last.item, item))) {
            ++last.count;
            return;
        }
    }
    batches.push_back({&item, &mesh, index, 1});
}

void Renderer::Impl::DrawBatches(RenderPass pass) {
    if (instances.empty()) return;
    const auto slot = static_cast<std::size_t>(pass);
    const GLuint buffer = instanceBuffer[slot];
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (instances.size() > instanceCapacity[slot]) {
        instanceCapacity[slot] = instances.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity[slot] * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                    instances.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const SurfaceUniforms& u = Surface().u;
    const Gpu::Texture* boundTexture = nullptr;
    bool culling = false;
    for (const Batch& batch : batches) {
        const DrawItem& item = *batch.item;
        if (pass == RenderPass::Shadows) {
            // A closed mesh's faces turned from the light are hidden behind its
            // front ones, so only open meshes need both sides drawn.
            const bool cull = options.tightShadowCasters && batch.mesh->closed;
            if (cull != culling) {
                culling = cull;
                if (cull) glEnable(GL_CULL_FACE);
                else glDisable(GL_CULL_FACE);
            }
        } else {
            if (item.texture != boundTexture) {
                boundTexture = item.texture;
                glBindTexture(GL_TEXTURE_2D, item.texture ? item.texture->handle() : 0);
            }
            glUniform1i(u.hasTexture, item.texture ? 1 : 0);
            glUniform1i(u.lit, item.lit ? 1 : 0);
            glUniform1i(u.receiveShadows, item.receiveShadows ? 1 : 0);
        }
        batch.mesh->DrawInstanced(buffer, static_cast<std::size_t>(batch.first) * sizeof(InstanceData), batch.count,
                                  batch.firstIndex, batch.indexCount);
        const int triangles = batch.indexCount ? static_cast<int>(batch.indexCount / 3) : batch.mesh->triangles();
        Count(pass, triangles * batch.count);
    }
}

}  // namespace Engine
