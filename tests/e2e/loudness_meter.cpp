/*
 * Turns a stereo buffer into a gated loudness and a true peak, in two independent passes over the
 * same input. For loudness, each channel runs through two chained filters, its squares are summed
 * into overlapping blocks, and the blocks are gated twice. The peak pass works on the unfiltered
 * samples.
 */
#include "tests/e2e/loudness_meter.h"

#include <algorithm>
#include <cmath>

namespace QuillfenTest {
namespace {

// One biquad section, direct form I.
struct Biquad {
    // a0 is taken as 1. Braces that list only these five leave the history below at zero.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // Older values move first; setting x1 before x2 has taken it would lose a sample of
        // history.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The K-weighting at 48 kHz: a high shelf for the head, then a high-pass.
std::vector<double> KWeighted(const std::vector<float>& in, int channel) {
    Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
    Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    std::vector<double> out(in.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = highPass(shelf(in[2 * i + static_cast<std::size_t>(channel)]));
    return out;
}

// The floor keeps the logarithm finite: pure silence gives about -200.7.
double BlockLoudness(double meanSquareSum) { return -0.691 + 10 * std::log10(std::max(meanSquareSum, 1e-20)); }

double Integrated(const std::vector<float>& in) {
    constexpr std::size_t kBlock = 19200, kStep = 4800;  // 400 ms, 100 ms
    const std::vector<double> l = KWeighted(in, 0), r = KWeighted(in, 1);
    std::vector<double> blocks;
    // A tail too short for a full block is dropped; under 19200 frames there are no blocks and the
    // result is -70.
    for (std::size_t at = 0; at + kBlock <= l.size(); at += kStep) {
        double sum = 0;
        for (std::size_t i = at; i < at + kBlock; ++i) sum += l[i] * l[i] + r[i] * r[i];
        blocks.push_back(sum / kBlock);
    }
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double z : blocks)
            if (BlockLoudness(z) > gate) sum += z, ++count;
        return count ? sum / count : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0) return -70;
    // If the first mean reads -23, this pass averages the blocks above -33.
    return BlockLoudness(gatedMean(BlockLoudness(absolute) - 10));
}

// Peaks between samples: each channel upsampled four times by a Hann-windowed sinc.
double TruePeak(const std::vector<float>& in) {
    constexpr int kTaps = 16;  // each side
    double taps[3][2 * kTaps];
    for (int phase = 1; phase < 4; ++phase)
        for (int k = -kTaps + 1; k <= kTaps; ++k) {
            // phase / 4.0 is never whole here, so x is never 0 and the division below holds. For
            // phase 2, k = 0 and 1 give x = -0.5 and 0.5, hence equal weights.
            const double x = k - phase / 4.0;
            taps[phase - 1][k + kTaps - 1] = std::sin(M_PI * x) / (M_PI * x) * (0.5 + 0.5 * std::cos(M_PI * x / kTaps));
        }
    double peak = 0;
    const long frames = static_cast<long>(in.size() / 2);
    for (int c = 0; c < 2; ++c)
        for (long i = 0; i < frames; ++i) {
            peak = std::max(peak, static_cast<double>(std::fabs(in[static_cast<std::size_t>(2 * i + c)])));
            // The taps reach from i - 15 to i + 16, which must stay inside the buffer.
            if (i < kTaps || i + kTaps >= frames) continue;  // the edges keep their sample peaks
            for (const auto& phase : taps) {
                double v = 0;
                for (int k = -kTaps + 1; k <= kTaps; ++k)
                    v += in[static_cast<std::size_t>(2 * (i + k) + c)] * phase[k + kTaps - 1];
                peak = std::max(peak, std::fabs(v));
            }
        }
    return 20 * std::log10(std::max(peak, 1e-5));
}

}  // namespace

Loudness MeasureLoudness(const std::vector<float>& in) { return {Integrated(in), TruePeak(in)}; }

}  // namespace QuillfenTest
