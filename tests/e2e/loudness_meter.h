#pragma once
// Loudness as a player hears it, after EBU R128 / ITU-R BS.1770: K-weighted
// mean square over 400 ms blocks stepped by 100 ms, gated at −70 LUFS and then
// 10 LU under the mean of what passed; true peak by four times oversampling.
// For 48 kHz interleaved stereo, as the game mixes.
#include <vector>

namespace QuillfenTest {

struct Loudness {
    double integratedLufs = -70;  ///< Gated loudness of the whole signal, LUFS (−70 when all is gated).
    double truePeakDbtp = -96;    ///< Largest inter-sample peak of either channel, dBTP.
};

Loudness MeasureLoudness(const std::vector<float>& interleavedStereo48k);

}  // namespace QuillfenTest
