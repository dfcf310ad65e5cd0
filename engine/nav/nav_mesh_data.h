#pragma once
// A baked navigation mesh as stored in content ("<scene>.navmesh" next to its
// scene): the area-name table and one Detour tile. Area i of the table is the
// bit 1 << i of an area mask.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace Engine {

/// Detour keeps 16 area flags per polygon, so a mesh names at most 16 areas.
inline constexpr int kMaxNavAreas = 16;
/// Every area.
inline constexpr int kAllNavAreas = -1;
/// The first two entries of every area table.
inline constexpr const char* kWalkableArea = "Walkable";
inline constexpr const char* kNotWalkableArea = "Not Walkable";

struct NavMeshData {
    std::vector<std::string> areas;          ///< Area names; index = area number.
    std::vector<std::uint8_t> tile;          ///< Detour tile data.

    /// Writes the file atomically (beside it, then renamed); fails with Io naming the file.
    Status Write(const std::filesystem::path& file) const;
    /// Reads a file written by Write; fails naming the file: NotFound when it
    /// cannot be opened, BadContent when it is not a navigation mesh file.
    static Result<NavMeshData> Read(const std::filesystem::path& file);
};

}  // namespace Engine
