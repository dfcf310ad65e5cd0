#pragma once
// What a speech bubble shows: the mother's options, a spoken line, or a remark.
#include <cstdint>

namespace Quillfen::Story {

enum class DialogType : std::int32_t { Choice = 0, Speech = 1, Comment = 2 };

}  // namespace Quillfen::Story
