#pragma once
// Floats as saved text: the shortest decimal that reads back to the same bits,
// with '.' as the decimal point whatever the locale.
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen {

std::string FloatText(float value);
/// The float in `text` (surrounding blanks ignored), or nothing when it is not one number.
std::optional<float> ParseFloatText(std::string_view text);

}  // namespace Quillfen
