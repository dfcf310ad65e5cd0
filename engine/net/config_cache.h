#pragma once
// The last good settings, kept in a file between runs.
#include <filesystem>
#include "engine/core/result.h"
#include "engine/net/config_values.h"

namespace Engine::Net {

/// "remote_config.json" in the user's data directory (the settings store's).
std::filesystem::path DefaultCacheFile();

/// The cached values, or a failure naming the file: NotFound when there is no
/// cache yet, Io when it cannot be read, BadContent when it is broken.
Result<ConfigValues> ReadCache(const std::filesystem::path& file);

/// Replaces the file with `values` (written beside it, then renamed over it, so a
/// crash leaves the old or the new cache); fails with Io naming the file.
Status WriteCache(const std::filesystem::path& file, const ConfigValues& values);

}  // namespace Engine::Net
