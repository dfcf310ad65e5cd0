#pragma once
// The mood a spoken line is voiced in, numbered as dialogue scripts choose it.
#include <cstdint>

namespace Quillfen::Audio {

enum class Emotion : std::int32_t { Neutral = 0, Aggressive = 1, Analytical = 2, Playful = 3 };

}  // namespace Quillfen::Audio
