#pragma once
// The last good settings, kept in a file between runs.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/net/config_values.h"

namespace Engine::Net {

/// "remote_config.json" in the user's data directory (the settings store's).
std::filesystem::path DefaultCacheFile();

/// The cached values; nothing when the file is absent, or unreadable or broken
/// (then `problem` names the file and says why).
std::optional<ConfigValues> ReadCache(const std::filesystem::path& file, std::string& problem);

/// Replaces the file with `values` (written beside it, then renamed over it, so a
/// crash leaves the old or the new cache). Returns what went wrong, empty on success.
std::string WriteCache(const std::filesystem::path& file, const ConfigValues& values);

}  // namespace Engine::Net
