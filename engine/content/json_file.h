#pragma once
// Reading content JSON text and files, for the engine's loaders (includes
// nlohmann-json: .cpp files only).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::ordered_json;

/// Deepest nesting of lists and objects content may use; deeper text is refused
/// before it is parsed, so no reader or message ever recurses without bound.
inline constexpr int kMaxContentDepth = 64;

/// How a parse error names its place after `where`.
enum class JsonPosition {
    LineAndColumn,  ///< "(line L, column C)", for files.
    None,           ///< Nothing more, for places that already name their line.
};

/// Parses content text; throws ContentError "<where>: not valid JSON (line L, column C)",
/// "<where>: number 1e400 is out of range (..)" or "<where>: nested deeper than 64 levels (..)".
Json ParseContentJson(std::string_view text, const std::string& where, JsonPosition position = JsonPosition::LineAndColumn);

/// Parses a JSON file as ParseContentJson does; a missing file is "<shownPath>: not found".
Json ReadJsonFile(const std::filesystem::path& file, const std::string& shownPath);

/// "Speed", "[2]", "Inner" -> "Speed[2].Inner".
std::string JoinFieldPath(const std::vector<std::string>& path);

}  // namespace Engine
