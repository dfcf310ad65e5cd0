// The overlay's GPU side: upload late in the frame, draw after rendering.
#include "devtools/overlay/debug_overlay.h"
#include "engine/render/gpu.h"

namespace {

constexpr const char* k_PositionBuffer = "positionBuffer";
constexpr const char* k_Scales = "scales";
constexpr int k_VerticesPerInstance = 6;

/// Makes `buffer` hold `count` elements of `stride` bytes, bound to `shader`;
/// recreated only when the staging array has grown.
void FitBuffer(std::unique_ptr<Engine::Gpu::StructuredBuffer>& buffer, int count, int stride,
               Engine::Gpu::Shader& shader) {
    if (buffer && buffer->count() == count) return;
    buffer.reset();
    buffer = std::make_unique<Engine::Gpu::StructuredBuffer>(count, stride);
    shader.SetBuffer(k_PositionBuffer, *buffer);
}

}  // namespace

void DebugOverlay::TickLateUpdate() {
    // Headless runs have no GL context: the frame is collected and dropped.
    DebugOverlayResources* r = resources.Get();
    if (r && Engine::Gpu::HasContext()) {
        r->CreateMaterials();
        Engine::Gpu::Shader& glyphs = *r->glyphMaterial;
        Engine::Gpu::Shader& lines = *r->lineMaterial;
        FitBuffer(m_QuadInstanceBuffer, static_cast<int>(m_QuadInstanceData.size()), sizeof(QuadInstanceData), glyphs);
        FitBuffer(m_LineInstanceBuffer, static_cast<int>(m_LineInstanceData.size()), sizeof(LineInstanceData), lines);

        m_QuadInstanceBuffer->SetData(m_QuadInstanceData.data(), 0, m_NumQuadsUsed);
        m_LineInstanceBuffer->SetData(m_LineInstanceData.data(), 0, m_NumLinesUsed);
        m_NumQuadsToDraw = m_NumQuadsUsed;
        m_NumLinesToDraw = m_NumLinesUsed;

        const float cellsX = 1.0f / static_cast<float>(width);
        const float cellsY = 1.0f / static_cast<float>(height);
        glyphs.SetVector(k_Scales, {cellsX, cellsY, static_cast<float>(r->cellWidth) / static_cast<float>(r->atlasWidth),
                                    static_cast<float>(r->cellHeight) / static_cast<float>(r->atlasHeight)});
        lines.SetVector(k_Scales, {cellsX, cellsY, 1.0f / 1280.0f, 1.0f / 720.0f});
    }
    m_NumQuadsUsed = 0;
    m_NumLinesUsed = 0;
    m_OriginX = 0;
    m_OriginY = 0;
}

void DebugOverlay::Render() {
    const DebugOverlayResources* r = resources.Get();
    if (!r || !r->glyphMaterial || !Engine::Gpu::HasContext()) return;
    if (m_NumLinesToDraw > 0) Engine::Gpu::DrawProcedural(*r->lineMaterial, k_VerticesPerInstance * m_NumLinesToDraw);
    if (m_NumQuadsToDraw > 0) Engine::Gpu::DrawProcedural(*r->glyphMaterial, k_VerticesPerInstance * m_NumQuadsToDraw);
}
