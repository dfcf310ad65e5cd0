#pragma once
// A screen-space grid of character cells for developer output (origin top-left,
// x right, y down, the grid covering the screen). During the frame tools add
// glyphs, rectangles, lines, line graphs and stacked histograms; late in the
// frame TickLateUpdate uploads what was collected to two GPU instance buffers,
// and after the frame has been rendered Render draws them with two procedural
// draws (lines, then glyphs and rectangles). What is added after TickLateUpdate
// shows in the next frame. Staging arrays only grow, by 128 entries when full,
// so a steady frame allocates nothing.
//
// The first overlay initialised is the singleton the static drawing
// operations go to; they do nothing while there is none.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "devtools/format/string_formatter.h"
#include "devtools/overlay/debug_overlay_resources.h"
#include "devtools/overlay/instance_data.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Engine {
class AssetDatabase;
namespace Gpu {
class StructuredBuffer;
}
}  // namespace Engine

class DebugOverlay {
public:
    static constexpr int k_StagingGrowth = 128;  ///< Entries added to a full staging array.

    DebugOverlay();
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    /// Loads `resources` from `assets` if not loaded yet, becomes the singleton if
    /// there is none, and sets the grid size.
    void Init(int w, int h, Engine::AssetDatabase& assets);
    /// Releases both GPU buffers and the staging arrays; stops being the singleton.
    void Shutdown();
    /// Uploads the frame's instances and clears for the next frame.
    void TickLateUpdate();
    /// Clears the frame's instances without uploading them, and draws nothing until the
    /// next upload: for frames that are not drawn (headless runs between screenshots).
    void DropFrame();
    /// Draws what TickLateUpdate uploaded; call after the frame has been rendered.
    void Render();

    void _DrawRect(float x, float y, float w, float h, Engine::Color col);
    /// One quad: glyph code `c` (32 and up) in the atlas, or 0 for a solid rectangle.
    /// Other codes below 32 and codes past the atlas draw nothing.
    void AddQuad(float x, float y, float w, float h, int c, Engine::Color col);
    void AddLine(float x1, float y1, float x2, float y2, Engine::Color col);

    int width = 80;   ///< Grid columns.
    int height = 25;  ///< Grid rows.

    static DebugOverlay* instance;                            ///< The singleton.
    static Engine::Ref<DebugOverlayResources> resources;  ///< Loaded once per run (empty again once its database is gone).

    // Static drawing operations, on the singleton.
    static int Width() { return instance ? instance->width : 0; }
    static int Height() { return instance ? instance->height : 0; }
    static void SetColor(Engine::Color col);
    static void SetOrigin(float x, float y);
    /// Formats into the shared buffer and draws it from (x, y) one cell per
    /// character, with ^RGB colour markup; line breaks are not interpreted.
    template <class... A>
    static void Write(float x, float y, std::string_view format, const A&... args) {
        static_assert(sizeof...(A) <= 3, "Write takes at most three arguments");
        if (!instance) return;
        const int length = StringFormatter::Write(_buf, 0, format, args...);
        instance->DrawText(x, y, std::string_view(_buf, static_cast<std::size_t>(length)));
    }
    /// Line graph of each data set in its colour, sample j being set[(startSample + j) mod n]
    /// with n the first set's length; `maxRange` -1 scales to the largest sample.
    static void DrawGraph(float x, float y, float w, float h, std::span<const std::span<const float>> data,
                          std::int64_t startSample, std::span<const Engine::Color> color, float maxRange);
    static void DrawGraph(float x, float y, float w, float h, std::span<const float> data, std::int64_t startSample,
                          Engine::Color color, float maxRange);
    /// Stacked histogram: the sets stacked from the bottom in set order.
    static void DrawHist(float x, float y, float w, float h, std::span<const std::span<const float>> data,
                         std::int64_t startSample, std::span<const Engine::Color> color, float maxRange);
    static void DrawHist(float x, float y, float w, float h, std::span<const float> data, std::int64_t startSample,
                         Engine::Color color, float maxRange);
    static void DrawLine(float x1, float y1, float x2, float y2, Engine::Color col);

    // What was collected this frame and what is uploaded for drawing.
    std::span<const QuadInstanceData> quads() const { return {m_QuadInstanceData.data(), std::size_t(m_NumQuadsUsed)}; }
    std::span<const LineInstanceData> lines() const { return {m_LineInstanceData.data(), std::size_t(m_NumLinesUsed)}; }
    std::size_t quadCapacity() const { return m_QuadInstanceData.size(); }
    std::size_t lineCapacity() const { return m_LineInstanceData.size(); }
    const Engine::Gpu::StructuredBuffer* quadBuffer() const { return m_QuadInstanceBuffer.get(); }
    const Engine::Gpu::StructuredBuffer* lineBuffer() const { return m_LineInstanceBuffer.get(); }
    int quadsToDraw() const { return m_NumQuadsToDraw; }
    int linesToDraw() const { return m_NumLinesToDraw; }
    Engine::Vector2 origin() const { return {m_OriginX, m_OriginY}; }

private:
    /// Binds this overlay's GPU buffers and its grid scales to the shared materials.
    void BindMaterials(DebugOverlayResources& r) const;
    void DrawText(float x, float y, std::string_view text);
    void ClearFrame();
    void Graph(float x, float y, float w, float h, std::span<const std::span<const float>> data,
               std::int64_t startSample, std::span<const Engine::Color> color, float maxRange);
    void Hist(float x, float y, float w, float h, std::span<const std::span<const float>> data,
              std::int64_t startSample, std::span<const Engine::Color> color, float maxRange);

    static std::array<std::span<const float>, 1> s_TempData;
    static std::array<Engine::Color, 1> s_TempColors;
    static char _buf[1024];

    float m_OriginX = 0;
    float m_OriginY = 0;
    Engine::Color m_CurrentColor{1, 1, 1, 1};
    int m_NumQuadsUsed = 0;
    int m_NumLinesUsed = 0;
    std::unique_ptr<Engine::Gpu::StructuredBuffer> m_QuadInstanceBuffer;
    std::unique_ptr<Engine::Gpu::StructuredBuffer> m_LineInstanceBuffer;
    int m_NumQuadsToDraw = 0;
    int m_NumLinesToDraw = 0;
    std::vector<QuadInstanceData> m_QuadInstanceData;
    std::vector<LineInstanceData> m_LineInstanceData;
};
