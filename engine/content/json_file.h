#pragma once
// Reading content JSON files, for the engine's loaders (includes nlohmann-json:
// .cpp files only).
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::ordered_json;

/// Parses a JSON file; throws ContentError "<shownPath>: not found" or
/// "<shownPath>: not valid JSON (line L, column C): ..." .
Json ReadJsonFile(const std::filesystem::path& file, const std::string& shownPath);

/// "Speed", "[2]", "Inner" -> "Speed[2].Inner".
std::string JoinFieldPath(const std::vector<std::string>& path);

}  // namespace Engine
