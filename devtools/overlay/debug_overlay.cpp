/*
 * Collects a frame's rectangles, characters and lines as instance data in two growing arrays.
 * Text, rectangles, graphs and histograms all end in AddQuad or AddLine, which append at the used
 * counters. The static drawing calls forward to the current instance and do nothing when there is
 * none, so tools can draw without checking. Positions are in character cells with y growing
 * downward; the shared origin is added to everything except DrawLine, which takes absolute
 * positions.
 */
#include "devtools/overlay/debug_overlay.h"

#include <algorithm>
#include <stdexcept>

#include "devtools/overlay/color_markup.h"
#include "engine/asset/asset_database.h"
#include "engine/content/content_error.h"
#include "engine/render/gpu.h"

DebugOverlay* DebugOverlay::instance = nullptr;
Engine::Ref<DebugOverlayResources> DebugOverlay::resources;
std::array<std::span<const float>, 1> DebugOverlay::s_TempData;
std::array<Engine::Color, 1> DebugOverlay::s_TempColors;
char DebugOverlay::_buf[1024];

namespace {

constexpr const char* k_ResourceName = "DebugOverlayResources";

/// Sample `j` of a ring whose oldest sample is at `startSample`.
float Sample(std::span<const float> set, std::int64_t startSample, std::size_t j, std::size_t n) {
    const auto count = static_cast<std::int64_t>(n);
    // The remainder of a negative number is negative in C++, hence the second step: with
    // startSample -1, j 0 and 4 samples, -1 becomes 3, the last slot. n must not be 0; callers
    // ensure that by looping only while j < n.
    const std::int64_t slot = ((startSample + static_cast<std::int64_t>(j)) % count + count) % count;
    return set[static_cast<std::size_t>(slot)];
}

/// The checks shared by graphs and histograms; returns the number of samples per set.
std::size_t CheckDataSets(std::span<const std::span<const float>> data, std::span<const Engine::Color> color) {
    if (data.empty() || data[0].data() == nullptr)
        throw std::invalid_argument("Invalid data argument (data must contain at least one non null array");
    if (color.size() != data.size()) throw std::invalid_argument("Length of colors must match number of datasets");
    // The first set decides the sample count. Longer sets are accepted, but only their first n
    // samples are used and the ring wraps at n.
    const std::size_t n = data[0].size();
    for (const auto& set : data)
        if (set.size() < n)
            throw std::invalid_argument("Every dataset must hold at least as many samples as the first");
    return n;
}

}  // namespace

DebugOverlay::DebugOverlay()
    : m_QuadInstanceData(k_StagingGrowth), m_LineInstanceData(k_StagingGrowth) {}

DebugOverlay::~DebugOverlay() {
    if (instance == this) instance = nullptr;
}

void DebugOverlay::Init(int w, int h, Engine::AssetDatabase& assets) {
    // The resources are static and shared, so a later overlay skips the loading. They are stored
    // only after LoadAtlas has returned, so if it throws, the next Init tries again.
    if (!resources) {
        auto loaded = std::dynamic_pointer_cast<DebugOverlayResources>(assets.LoadResource(k_ResourceName));
        if (!loaded)
            throw Engine::ContentError(std::string("manifest.json: resource \"") + k_ResourceName +
                                       "\" is missing or not of type DebugOverlayResources");
        loaded->LoadAtlas(assets);
        resources = loaded;
    }
    // The first overlay stays current: a second one initialised while it lives does not receive
    // the static drawing calls.
    if (!instance) instance = this;
    width = w;
    height = h;
}

void DebugOverlay::Shutdown() {
    m_QuadInstanceBuffer.reset();
    m_LineInstanceBuffer.reset();
    m_QuadInstanceData = {};
    m_LineInstanceData = {};
    // The counters must be cleared together with the arrays: AddQuad and AddLine grow only when
    // the count equals the size, so an old count over an empty array would write out of bounds.
    // The loaded resources are kept.
    m_NumQuadsUsed = m_NumLinesUsed = 0;
    m_NumQuadsToDraw = m_NumLinesToDraw = 0;
    if (instance == this) instance = nullptr;
}

// A code of 0 means a filled rectangle; any other value is a character code looked up in the atlas
// grid, which starts at code 32.
void DebugOverlay::AddQuad(float x, float y, float w, float h, int c, Engine::Color col) {
    const DebugOverlayResources* r = resources.Get();
    const int cols = r ? r->charCols : 30;
    const int cells = cols * (r ? r->charRows : 16);
    // Control characters and codes beyond the grid are dropped. With the fallback grid of 30 by 16
    // cells, codes 32 to 511 pass.
    if (c != 0 && (c < 32 || c - 32 >= cells)) return;
    if (static_cast<std::size_t>(m_NumQuadsUsed) == m_QuadInstanceData.size())
        m_QuadInstanceData.resize(m_QuadInstanceData.size() + k_StagingGrowth);
    QuadInstanceData& q = m_QuadInstanceData[static_cast<std::size_t>(m_NumQuadsUsed++)];
    // With 30 columns, 'A' (65) is cell 33, giving column 3 and row 1.
    const float column = c == 0 ? 0.0f : static_cast<float>((c - 32) % cols);
    const float row = c == 0 ? 0.0f : static_cast<float>((c - 32) / cols);
    // A space has column 0 and row 0 just like a rectangle; the fourth colour value separates
    // them, being the alpha for rectangles and 0 for characters. A character's own alpha is
    // therefore not passed on.
    q = {{x, y, column, row}, {w, h, 0, 0}, {col.r, col.g, col.b, c == 0 ? col.a : 0.0f}};
}

void DebugOverlay::AddLine(float x1, float y1, float x2, float y2, Engine::Color col) {
    if (static_cast<std::size_t>(m_NumLinesUsed) == m_LineInstanceData.size())
        m_LineInstanceData.resize(m_LineInstanceData.size() + k_StagingGrowth);
    m_LineInstanceData[static_cast<std::size_t>(m_NumLinesUsed++)] = {{x1, y1, x2, y2}, {col.r, col.g, col.b, col.a}};
}

void DebugOverlay::_DrawRect(float x, float y, float w, float h, Engine::Color col) {
    AddQuad(m_OriginX + x, m_OriginY + y, w, h, 0, col);
}

void DebugOverlay::DrawText(float x, float y, std::string_view text) {
    // Markup changes only this local copy, so a colour lasts until the next markup or the end of
    // the call and m_CurrentColor stays as it was.
    Engine::Color color = m_CurrentColor;
    // Counts cells, not bytes, since markup takes no room: "^F00ab" puts 'a' at x and 'b' at x +
    // 1.
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        MarkupColor markup;
        if (ReadColorMarkup(text, i, markup)) {
            color = {markup.r / 255.0f, markup.g / 255.0f, markup.b / 255.0f, color.a};
            // Skips the three digits; the loop's own increment moves past the last of them.
            i += 3;
            continue;
        }
        // Without the cast, a byte above 127 could turn negative and be dropped. A character that
        // AddQuad rejects still takes up a cell, so a tab leaves a gap of one.
        AddQuad(m_OriginX + x + static_cast<float>(n), m_OriginY + y, 1, 1, static_cast<unsigned char>(text[i]), color);
        ++n;
    }
}

void DebugOverlay::SetColor(Engine::Color col) {
    if (instance) instance->m_CurrentColor = col;
}

void DebugOverlay::SetOrigin(float x, float y) {
    if (!instance) return;
    instance->m_OriginX = x;
    instance->m_OriginY = y;
}

void DebugOverlay::DrawLine(float x1, float y1, float x2, float y2, Engine::Color col) {
    if (instance) instance->AddLine(x1, y1, x2, y2, col);
}

void DebugOverlay::DrawGraph(float x, float y, float w, float h, std::span<const std::span<const float>> data,
                             std::int64_t startSample, std::span<const Engine::Color> color, float maxRange) {
    if (instance) instance->Graph(x, y, w, h, data, startSample, color, maxRange);
}

void DebugOverlay::DrawGraph(float x, float y, float w, float h, std::span<const float> data,
                             std::int64_t startSample, Engine::Color color, float maxRange) {
    // Gives the single set and colour storage that the spans of the general overload can point to.
    // They are read only during that call, so the next one may overwrite them.
    s_TempData[0] = data;
    s_TempColors[0] = color;
    DrawGraph(x, y, w, h, s_TempData, startSample, s_TempColors, maxRange);
}

void DebugOverlay::DrawHist(float x, float y, float w, float h, std::span<const std::span<const float>> data,
                            std::int64_t startSample, std::span<const Engine::Color> color, float maxRange) {
    if (instance) instance->Hist(x, y, w, h, data, startSample, color, maxRange);
}

void DebugOverlay::DrawHist(float x, float y, float w, float h, std::span<const float> data,
                            std::int64_t startSample, Engine::Color color, float maxRange) {
    s_TempData[0] = data;
    s_TempColors[0] = color;
    DrawHist(x, y, w, h, s_TempData, startSample, s_TempColors, maxRange);
}

void DebugOverlay::Graph(float x, float y, float w, float h, std::span<const std::span<const float>> data,
                         std::int64_t startSample, std::span<const Engine::Color> color, float maxRange) {
    const std::size_t n = CheckDataSets(data, color);
    x += m_OriginX;
    y += m_OriginY;
    // The given maxRange is a minimum for the scale: with 10, a peak of 5 keeps 10 and a peak of
    // 20 raises it to 20.
    for (const auto& set : data)
        for (std::size_t j = 0; j < n; ++j) maxRange = std::max(maxRange, set[j]);
    // When neither the range nor a sample is above 0, a scale of 1 avoids dividing by zero.
    const float scale = maxRange > 0 ? h / maxRange : 1.0f;
    // Each sample gets an equal share of the width, so the last point falls one step short of the
    // right edge: w 8 with 4 samples ends at x + 6.
    const float step = n > 0 ? w / static_cast<float>(n) : 0.0f;

    for (std::size_t s = 0; s < data.size(); ++s) {
        float prevX = 0, prevY = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const float px = x + static_cast<float>(j) * step;
            const float py = y + h - scale * Sample(data[s], startSample, j, n);
            // The first sample has no predecessor, so n samples give n - 1 segments and a single
            // sample draws none.
            if (j > 0) AddLine(prevX, prevY, px, py, color[s]);
            prevX = px;
            prevY = py;
        }
    }
    // The axes take the first set's colour and are drawn even when there are no samples.
    AddLine(x, y + h, x + w, y + h, color[0]);
    AddLine(x, y, x, y + h, color[0]);
}

void DebugOverlay::Hist(float x, float y, float w, float h, std::span<const std::span<const float>> data,
                        std::int64_t startSample, std::span<const Engine::Color> color, float maxRange) {
    const std::size_t n = CheckDataSets(data, color);
    x += m_OriginX;
    y += m_OriginY;
    for (std::size_t j = 0; j < n; ++j) {
        float sum = 0;
        // Bars are stacked, so the range must cover the sum of all sets in a slot, not the largest
        // single sample. Slots are read unrotated here, as their order does not affect the
        // maximum.
        for (const auto& set : data) sum += set[j];
        maxRange = std::max(maxRange, sum);
    }
    const float scale = maxRange > 0 ? h / maxRange : 1.0f;
    const float barWidth = n > 0 ? w / static_cast<float>(n) : 0.0f;

    for (std::size_t i = 0; i < n; ++i) {
        float top = y + h;
        for (std::size_t s = 0; s < data.size(); ++s) {
            const float barHeight = scale * Sample(data[s], startSample, i, n);
            // Each set sits on top of the one before. With h 10 and a range of 20, samples 6 and 4
            // become heights 3 and 2, with tops at y + 7 and y + 5.
            top -= barHeight;
            AddQuad(x + static_cast<float>(i) * barWidth, top, barWidth, barHeight, 0, color[s]);
        }
    }
}
