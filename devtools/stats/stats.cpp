/*
 * Times the interval between TickUpdate calls with a steady clock, compares it with the engine's
 * frame delta and draws the results. TickUpdate measures and, unless the level is 0, passes the
 * time to Show, which stores samples in the ring arrays and sends them to the overlay's static
 * operations. Init must run before the first TickUpdate, because it sets the tick frequency used
 * as a divisor and the first reading. A ring gains samples only at a level that draws it, so it
 * keeps old ones in between.
 */
#include "devtools/stats/stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "devtools/console/console.h"
#include "devtools/overlay/debug_overlay.h"
#include "engine/core/alloc_counter.h"

namespace {

using StopWatch = std::chrono::steady_clock;

constexpr Engine::Color k_Yellow{1, 0.92f, 0.016f, 1};
constexpr Engine::Color k_Green{0, 1, 0, 1};
constexpr Engine::Color k_Red{1, 0, 0, 1};
constexpr Engine::Color k_Black{0, 0, 0, 1};
constexpr Engine::Color k_Orange{1, 0.3f, 0, 1};
constexpr float k_BudgetMs = 16.6667f;  ///< One frame at 60 frames per second.
constexpr int k_SpinnerSpokes = 10;
constexpr float k_SpokeAngle = 0.62831855f;  ///< A tenth of a turn.

std::int64_t ReadStopWatch() { return StopWatch::now().time_since_epoch().count(); }

}  // namespace

const std::array<Engine::Color, 2> Stats::colors{k_Red, k_Green};

// The spans point into this object's own fpsArray, so they see new samples without being rebuilt.
// A copied Stats would still view the arrays of the original.
Stats::Stats() : m_FpsSets{std::span<const float>(fpsArray[0]), std::span<const float>(fpsArray[1])} {}

void Stats::Init(Console& console) {
    // Integer division is exact for a clock with a period of 1 / 1,000,000,000 second, giving
    // 1,000,000,000 ticks.
    m_StopWatchFreq = StopWatch::period::den / StopWatch::period::num;
    m_LastFrameTicks = ReadStopWatch();
    // The command captures this object's address, so it must stay alive and in place for as long
    // as the console can run it.
    console.AddCommand("showstats", [this](const std::vector<std::string>& args) { CmdShowstats(args); },
                       "Show or hide stats");
}

// Steps from 1 to 2, then to 0 (hidden), then back to 1.
void Stats::CmdShowstats(const std::vector<std::string>&) { m_ShowStats = (m_ShowStats + 1) % 3; }

// Goes over the data twice, since the deviations need the finished mean. For 2, 4, 6 the mean is
// 4, the squares add up to 8 and the variance is 8 / 2 = 4. Empty data gives four zeros, and a
// single sample has variance 0.
void Stats::CalcStatistics(std::span<const float> data, float& mean, float& variance, float& minValue,
                           float& maxValue) {
    minValue = data.empty() ? 0.0f : data[0];
    maxValue = minValue;
    double sum = 0;
    for (float v : data) {
        minValue = std::min(minValue, v);
        maxValue = std::max(maxValue, v);
        sum += v;
    }
    const auto count = static_cast<double>(data.size());
    mean = data.empty() ? 0.0f : static_cast<float>(sum / count);
    double squares = 0;
    for (float v : data) squares += (v - mean) * (v - mean);
    variance = data.size() > 1 ? static_cast<float>(squares / (count - 1)) : 0.0f;
}

void Stats::TickUpdate(const StatsFrame& frame) {
    // Acts only on the change to three fingers: counts of 0, 3, 3, 3 step the level once, and
    // holding the touch does nothing more.
    if (frame.touchCount == 3 && prevTouchCount != 3) CmdShowstats({});
    prevTouchCount = frame.touchCount;

    // Read every frame, also while hidden, so the first frame shown again is measured alone.
    const std::int64_t ticks = ReadStopWatch();
    const float frameTimeMs =
        static_cast<float>(static_cast<double>(ticks - m_LastFrameTicks) * 1000.0 / static_cast<double>(m_StopWatchFreq));
    m_LastFrameTicks = ticks;
    if (m_ShowStats == 0) return;
    Show(frame, frameTimeMs);
}

// The frame number must not be negative, because its remainder is used as an array index.
void Stats::Show(const StatsFrame& frame, float frameTimeMs) {
    const std::int64_t n = frame.frameNumber;
    const float fps = frame.frameDelta > 0 ? 1.0f / frame.frameDelta : 0.0f;

    // The overlay's end-of-frame clearing resets the origin but not the current colour, so both
    // are set before the first text.
    DebugOverlay::SetOrigin(0, 0);
    DebugOverlay::SetColor(k_Yellow);
    DebugOverlay::Write(4, 3, "FPS:{0,6:###.##}", fps);
    fpsHistory[static_cast<std::size_t>(n % k_FpsSamples)] = fps;
    DebugOverlay::DrawGraph(4, 4, 30, 6.5f, fpsHistory, n % k_FpsSamples, k_Green, -1);
    DebugOverlay::Write(30, 0, "Open console (F12) and type: \"showstats\" to toggle graphs");
    if (m_ShowStats < 2) return;

    DebugOverlay::Write(0, 5, "FrameNo: {0,7}", static_cast<int>(n));
    DebugOverlay::Write(0, 6, "MonoHeap:{0,7} KB", static_cast<int>(Engine::HeapBytesInUse() / 1024));

    // Positive when the measured frame took longer than the delta. With 20 ms measured and a delta
    // of 0.018 s, d is 2: set 0 gets 0 and set 1 gets 2. At least one of the pair is 0, so a
    // stacked bar shows the size of the difference and its colour the direction.
    const float d = frameTimeMs - frame.frameDelta * 1000.0f;
    const auto slot = static_cast<std::size_t>(n % k_FrameSamples);
    fpsArray[0][slot] = std::max(0.0f, -d);
    fpsArray[1][slot] = std::max(0.0f, d);

    float mean, variance, minValue, maxValue;
    CalcStatistics(fpsArray[0], mean, variance, minValue, maxValue);
    DebugOverlay::DrawHist(20, 10, 20, 3, m_FpsSets, n, colors, maxValue);
    DebugOverlay::SetColor(k_Orange);
    DebugOverlay::Write(20, 14, "{0,4:#.###} ({1,4:##.#} +/- {2,4:#.##})", d, mean, std::sqrt(variance));
    DebugOverlay::DrawGraph(45, 10, 40, 3, m_FpsSets, n, colors, maxValue);

    frameTimeArray[slot] = frameTimeMs;
    // Covers all 100 slots, so until the ring has filled once the unwritten zeros lower the mean.
    CalcStatistics(frameTimeArray, mean, variance, minValue, maxValue);
    DebugOverlay::DrawHist(20, 15, 20, 3, frameTimeArray, n, k_Red, maxValue);
    // The histogram's bottom is at y = 18 and it is 3 rows high. A largest sample of 33.3334 ms
    // puts the budget line halfway, at 16.5; a largest sample below the budget puts it above the
    // histogram.
    if (maxValue > 0) {
        const float budgetY = 18 - 3 * k_BudgetMs / maxValue;
        DebugOverlay::DrawLine(20, budgetY, 40, budgetY, k_Black);
    }
    DebugOverlay::Write(20, 18, "{0,5} ({1} +/- {2})", frameTimeMs, mean, std::sqrt(variance));
    DebugOverlay::DrawGraph(45, 15, 40, 3, frameTimeArray, n, k_Red, maxValue);

    // Cells are not square, so the vertical radius is scaled. For 80 by 25 cells on 1280 by 720
    // the factor is 0.556: 8 cells across and 4.44 down are both 128 pixels.
    const float aspect = DebugOverlay::Width() > 0 && frame.screenSize.y > 0
                             ? static_cast<float>(DebugOverlay::Height()) / static_cast<float>(DebugOverlay::Width()) *
                                   (frame.screenSize.x / frame.screenSize.y)
                             : 1.0f;
    for (int i = 0; i < k_SpinnerSpokes; ++i) {
        // Turns by one radian in 60 frames, whatever time those frames take.
        const float angle = static_cast<float>(n) / 60.0f + static_cast<float>(i) * k_SpokeAngle;
        DebugOverlay::DrawLine(60, 20, 60 + 8 * std::sin(angle), 20 + 8 * std::cos(angle) * aspect, k_Black);
    }
}
