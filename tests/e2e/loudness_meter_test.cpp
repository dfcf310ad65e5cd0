// The loudness meter the listening tests trust, on signals whose loudness and
// true peak are known.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/e2e/loudness_meter.h"

namespace {

std::vector<float> Sine(double hz, double amplitude, double seconds, double phase = 0) {
    std::vector<float> out(static_cast<std::size_t>(seconds * 48000) * 2);
    for (std::size_t i = 0; i < out.size() / 2; ++i)
        out[2 * i] = out[2 * i + 1] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / 48000.0 + phase));
    return out;
}

TEST(LoudnessMeter, ReadsKnownSignals) {
    struct Case {
        const char* what;
        std::vector<float> signal;
        double lufs, dbtp;  ///< NaN: not asked
    } cases[] = {
        // A 1 kHz sine at -23 dBFS in both channels reads -23 LUFS.
        {"1 kHz at -23 dBFS", Sine(1000, std::pow(10, -23 / 20.0), 10), -23.0, -23.0},
        {"1 kHz at -16 dBFS", Sine(1000, std::pow(10, -16 / 20.0), 10), -16.0, -16.0},
        // At a quarter of the rate, 45 degrees off, every sample misses the crest by 3 dB.
        {"12 kHz between its samples", Sine(12000, 0.5, 5, M_PI / 4), NAN, -6.02},
    };
    for (const Case& c : cases) {
        const QuillfenTest::Loudness l = QuillfenTest::MeasureLoudness(c.signal);
        if (!std::isnan(c.lufs)) {
            EXPECT_NEAR(l.integratedLufs, c.lufs, 0.1) << c.what;
        }
        EXPECT_NEAR(l.truePeakDbtp, c.dbtp, 0.2) << c.what;
    }
}

TEST(LoudnessMeter, QuietPassagesAreGatedOut) {
    // Ten seconds at -20 dBFS then ten of near silence: the silence does not pull the figure down.
    std::vector<float> signal = Sine(1000, 0.1, 10);
    const std::vector<float> hush = Sine(1000, 1e-5, 10);
    signal.insert(signal.end(), hush.begin(), hush.end());
    EXPECT_NEAR(QuillfenTest::MeasureLoudness(signal).integratedLufs, -20.0, 0.2);
    EXPECT_EQ(QuillfenTest::MeasureLoudness(std::vector<float>(48000 * 2, 0.0f)).integratedLufs, -70);
}

}  // namespace
