#pragma once
// Frame statistics drawn on the debug overlay every frame. Level 1: the frame
// rate and its history graph. Level 2 adds the frame number, the heap in use,
// histograms and graphs of how much each measured frame differed from the
// engine's frame delta and of the measured frame times, with mean and standard
// deviation, and a spinner that shows frames are being produced. The level is
// cycled by "showstats" and by a new three-finger touch. Ring arrays are
// indexed by the frame number; nothing is allocated per frame.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"

class Console;

/// What the statistics read from the engine each frame.
struct StatsFrame {
    std::int64_t frameNumber = 0;              ///< The engine's frame number.
    float frameDelta = 0;                      ///< The engine's frame time in (unscaled) seconds.
    int touchCount = 0;                        ///< Fingers on the screen.
    Engine::Vector2 screenSize{1280, 720};     ///< Screen pixels, for a round spinner.
};

class Stats {
public:
    static constexpr int k_FrameSamples = 100;  ///< Length of the frame-time rings.
    static constexpr int k_FpsSamples = 50;     ///< Length of the frame-rate history.

    Stats();

    /// Starts the timer and registers "showstats" with `console`.
    void Init(Console& console);
    void Shutdown() {}
    /// Cycles the level on a new three-finger touch, measures the frame and draws.
    void TickUpdate(const StatsFrame& frame);
    /// Draws the read-outs of a frame measured at `frameTimeMs` milliseconds.
    void Show(const StatsFrame& frame, float frameTimeMs);
    void CmdShowstats(const std::vector<std::string>& args);

    /// Minimum, maximum, mean and sample variance (squared deviations over count - 1) of `data`.
    static void CalcStatistics(std::span<const float> data, float& mean, float& variance, float& minValue,
                               float& maxValue);

    int level() const { return m_ShowStats; }
    /// Sets the level (0 hidden, 1 the frame rate, 2 everything); other numbers wrap into 0..2.
    void SetLevel(int level) { m_ShowStats = ((level % 3) + 3) % 3; }

    std::array<std::array<float, k_FrameSamples>, 2> fpsArray{};  ///< How much shorter (0) and longer (1) each frame was than the delta, ms.
    std::array<float, k_FrameSamples> frameTimeArray{};           ///< Measured frame times, ms.
    std::array<float, k_FpsSamples> fpsHistory{};                 ///< Frame rates.

private:
    static const std::array<Engine::Color, 2> colors;  ///< Red, green.

    std::int64_t m_StopWatchFreq = 0;   ///< Timer ticks per second.
    std::int64_t m_LastFrameTicks = 0;  ///< Timer reading at the previous frame.
    int m_ShowStats = 1;
    int prevTouchCount = 0;
    std::array<std::span<const float>, 2> m_FpsSets;  ///< The two fpsArray sets, for the multi-set draws.
};
