#pragma once
// Who speaks a line, from the ending of its node's title ("_M", "_K", "_O").
#include <cstdint>

namespace Quillfen::Story {

enum class DialogSource : std::int32_t { Mother = 0, Kid = 1, Other = 2 };

}  // namespace Quillfen::Story
