// Drawing the console onto the overlay, sliding down from the top.
#include <algorithm>

#include "devtools/console/console.h"
#include "devtools/overlay/debug_overlay.h"

namespace {

constexpr float k_FoldoutSpeed = 5.0f;  ///< Foldout per second: a full slide takes 0.2 s.

}  // namespace

// Moves the foldout by one step and clamps it at its destination, so it neither overshoots nor
// oscillates. A 0.02 s frame gives a step of 0.1, hence ten frames for a full slide.
void Console::TickLateUpdate(float frameSeconds) {
    const float step = k_FoldoutSpeed * frameSeconds;
    if (m_ConsoleFoldout < m_ConsoleFoldoutDest) m_ConsoleFoldout = std::min(m_ConsoleFoldoutDest, m_ConsoleFoldout + step);
    else m_ConsoleFoldout = std::max(m_ConsoleFoldoutDest, m_ConsoleFoldout - step);
    // Bound to the singleton unless given an overlay: it stays valid when an older host shuts its overlay down.
    DebugOverlay* target = m_DebugOverlay ? m_DebugOverlay : DebugOverlay::instance;
    // Tested after the step, so the slide keeps advancing even while there is no overlay to draw
    // on.
    if (m_ConsoleFoldout <= 0 || !target) return;

    DebugOverlay& overlay = *target;
    // Rows the console still sits above its final place: foldout 0.75 at height 20 gives a = 5, so
    // the top 5 rows lie off screen.
    const float a = (1.0f - m_ConsoleFoldout) * static_cast<float>(m_Height);
    overlay._DrawRect(0, -a, static_cast<float>(m_Width), static_cast<float>(m_Height), m_BackgroundColor);

    int bottomLine = m_LastVisibleLine;
    // A last line with nothing written on it yet is skipped, so the newest text sits directly
    // above the input row.
    if (bottomLine == m_LastLine && m_LastColumn == 0) --bottomLine;
    // Only m_NumLines lines are kept: with m_LastLine 250 and 100 lines, 151 is the oldest that
    // may be read.
    const int oldestHeld = m_LastLine - m_NumLines + 1;
    const int textRows = m_Height - 1;
    for (int row = 0; row < textRows; ++row) {
        const int line = bottomLine - (textRows - 1 - row);
        if (line < 0 || line < oldestHeld) continue;
        const float y = static_cast<float>(row) - a;
        for (int column = 0; column < m_Width; ++column) {
            const std::uint32_t cell = Cell(line, column);
            if (cell == 0) continue;
            // A cell packs red, green and blue from the top byte down, with the glyph code in the
            // low byte; alpha comes from m_TextColor.
            const Engine::Color color{static_cast<float>(cell >> 24) / 255.0f,
                                      static_cast<float>((cell >> 16) & 0xFF) / 255.0f,
                                      static_cast<float>((cell >> 8) & 0xFF) / 255.0f, m_TextColor[3]};
            overlay.AddQuad(static_cast<float>(column), y, 1, 1, static_cast<int>(cell & 0xFF), color);
        }
    }

    const float inputY = static_cast<float>(m_Height - 1) - a;
    // Scrolls long input to keep the cursor visible: width 80 and cursor 100 give first = 21,
    // putting the cursor in column 79.
    const int first = std::max(0, m_CursorPos - m_Width + 1);
    const int last = std::min(m_InputFieldLength, first + m_Width);
    const Engine::Color textColor{m_TextColor[0], m_TextColor[1], m_TextColor[2], m_TextColor[3]};
    for (int i = first; i < last; ++i)
        overlay.AddQuad(static_cast<float>(i - first), inputY, 1, 1,
                        static_cast<unsigned char>(m_InputFieldBuffer[static_cast<std::size_t>(i)]), textColor);
    overlay.AddQuad(static_cast<float>(m_CursorPos - first), inputY, 1, 1, 0, m_CursorCol);
}
