#pragma once
// How a spoken line sounds; chosen by the script's "speech" function.
#include <cstdint>

namespace Quillfen::Story {

enum class Emotion : std::int32_t { Neutral = 0, Aggressive = 1, Analytical = 2, Playful = 3 };

}  // namespace Quillfen::Story
