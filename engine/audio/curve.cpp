/*
 * Interpolates linearly between a curve's points and holds the end values outside their range.
 */
#include "engine/audio/sound_bank.h"

namespace Engine::Audio {

float Curve::Evaluate(float at) const {
    if (x.empty()) return 0;
    if (at <= x.front()) return y.front();
    if (at >= x.back()) return y.back();
    // The returns above leave at strictly between x.front() and x.back(), so the scan stops in
    // bounds.
    std::size_t i = 1;
    while (x[i] < at) ++i;
    const float span = x[i] - x[i - 1];
    const float t = span > 0 ? (at - x[i - 1]) / span : 1.0f;
    return y[i - 1] + (y[i] - y[i - 1]) * t;
}

}  // namespace Engine::Audio
