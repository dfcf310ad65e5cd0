#pragma once
// The uniform random source of the game, seeded once per run (or by --seed).
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : engine(seed) {}
    void Seed(std::uint64_t seed) { engine.seed(seed); }

    /// Uniform in [min, max], both ends included.
    float Range(float min, float max);
    /// Uniform in [min, max), the top excluded; returns min when max <= min.
    int Range(int min, int max);
    /// Uniform in [0, 1].
    float value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine;
};

}  // namespace Engine
