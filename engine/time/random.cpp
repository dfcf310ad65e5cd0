#include "engine/time/random.h"

namespace Engine {

float Random::Range(float min, float max) {
    // 53 random bits over [0, 2^53 - 1] reach both ends of the range exactly.
    const double unit = static_cast<double>(engine() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = engine();
    while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

}  // namespace Engine
