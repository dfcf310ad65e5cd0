// The overlay's GPU side: upload late in the frame, draw after rendering.
#include "devtools/overlay/debug_overlay.h"
#include "engine/render/gpu.h"

namespace {

constexpr const char* k_Scales = "scales";
constexpr int k_VerticesPerInstance = 6;

/// Makes `buffer` hold `count` elements of `stride` bytes; recreated only when
/// the staging array has grown.
void FitBuffer(std::unique_ptr<Engine::Gpu::StructuredBuffer>& buffer, int count, int stride) {
    if (buffer && buffer->count() == count) return;
    buffer.reset();
    buffer = std::make_unique<Engine::Gpu::StructuredBuffer>(count, stride);
}

}  // namespace

void DebugOverlay::TickLateUpdate() {
    // Headless runs have no GL context: the frame is collected and dropped.
    DebugOverlayResources* r = resources.Get();
    if (r && Engine::Gpu::HasContext()) {
        r->CreateMaterials();
        FitBuffer(m_QuadInstanceBuffer, static_cast<int>(m_QuadInstanceData.size()), sizeof(QuadInstanceData));
        FitBuffer(m_LineInstanceBuffer, static_cast<int>(m_LineInstanceData.size()), sizeof(LineInstanceData));
        m_QuadInstanceBuffer->SetData(m_QuadInstanceData.data(), 0, m_NumQuadsUsed);
        m_LineInstanceBuffer->SetData(m_LineInstanceData.data(), 0, m_NumLinesUsed);
        m_NumQuadsToDraw = m_NumQuadsUsed;
        m_NumLinesToDraw = m_NumLinesUsed;
        BindMaterials(*r);
    }
    ClearFrame();
}

void DebugOverlay::DropFrame() {
    m_NumQuadsToDraw = 0;
    m_NumLinesToDraw = 0;
    ClearFrame();
}

void DebugOverlay::ClearFrame() {
    m_NumQuadsUsed = 0;
    m_NumLinesUsed = 0;
    m_OriginX = 0;
    m_OriginY = 0;
}

void DebugOverlay::BindMaterials(DebugOverlayResources& r) const {
    r.glyphMaterial->SetBuffer(*m_QuadInstanceBuffer, Engine::Gpu::ElementRate::PerInstance);
    r.lineMaterial->SetBuffer(*m_LineInstanceBuffer, Engine::Gpu::ElementRate::PerInstance);
    const float cellsX = 1.0f / static_cast<float>(width);
    const float cellsY = 1.0f / static_cast<float>(height);
    const float glyphU = static_cast<float>(r.cellWidth) / static_cast<float>(r.atlasWidth);
    const float glyphV = static_cast<float>(r.cellHeight) / static_cast<float>(r.atlasHeight);
    r.glyphMaterial->SetVector(k_Scales, {cellsX, cellsY, glyphU, glyphV});
    r.lineMaterial->SetVector(k_Scales, {cellsX, cellsY, 1.0f / 1280.0f, 1.0f / 720.0f});
}

void DebugOverlay::Render() {
    DebugOverlayResources* r = resources.Get();
    if (!r || !r->glyphMaterial || !m_QuadInstanceBuffer || !Engine::Gpu::HasContext()) return;
    // The materials belong to the run, not to this overlay: a second host's
    // overlay binds its own (empty) buffers to them, and a shut-down one leaves
    // them pointing at released buffers. Draw from this overlay's own.
    BindMaterials(*r);
    if (m_NumLinesToDraw > 0) Engine::Gpu::DrawProcedural(*r->lineMaterial, k_VerticesPerInstance, m_NumLinesToDraw);
    if (m_NumQuadsToDraw > 0) Engine::Gpu::DrawProcedural(*r->glyphMaterial, k_VerticesPerInstance, m_NumQuadsToDraw);
}
