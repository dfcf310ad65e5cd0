#pragma once
// A line's translated text with its placeholders filled from the values the
// script gives the line ("There are {count} apples left." with count 3), into a
// caller-owned buffer, with no heap use: presenters call it for every line.
//
//   char text[512];
//   const int n = FillLineText(text, translated, line.Values);
//   Show(std::string_view(text, n));
//
// Numbers go through the allocation-free formatter: whole numbers as integers,
// others with two decimals, or as the placeholder's pattern says ("{count:00}",
// "{weight:#.#}"); texts as they are; bools as "true" / "false". A placeholder
// the line gives no value for, or whose pattern the formatter refuses, is
// written as it stands, so the fault shows on screen as well as in the key and
// script checks. Output that does not fit is cut off at the end of the buffer.
#include <span>
#include <string_view>

#include "engine/dialogue/line_value.h"

namespace Quillfen::Story {

/// Writes `translated` with its placeholders filled into `out`; returns the number of characters written.
int FillLineText(std::span<char> out, std::string_view translated, std::span<const Engine::Dialogue::LineValue> values);

}  // namespace Quillfen::Story
