#pragma once
// Checks a Detour tile read from a file before Detour sees it: Detour trusts its
// input and reads wherever the tile's counts and indices point, so a short or
// damaged tile would crash at load or at the first query.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {

/// Why `size` bytes at `data` are not a whole single-tile Detour mesh, or empty when
/// they are: the header's magic, version and counts, the size of every section, each
/// polygon's vertex count, vertex and neighbour indices and area, the detail meshes and
/// their triangles (each polygon with a boundary edge), the bounding-volume tree, the
/// off-mesh connections, and every coordinate finite and within 1e6.
std::string CheckNavTile(const std::uint8_t* data, std::size_t size);

}  // namespace Engine
