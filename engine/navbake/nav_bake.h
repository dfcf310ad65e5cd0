#pragma once
// Baking a navigation mesh with Recast from triangles in world space, each
// carrying an area of the area table. Triangles of "Not Walkable" (area 1)
// carve their space out of the mesh; steep triangles are never walkable.
// Where walkable surfaces of different areas lie on each other (within the
// climb height), the area later in the table wins.
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/math/math.h"
#include "engine/nav/nav_mesh_data.h"

namespace Engine {

struct NavBakeSettings {
    float agentRadius = 0.4f;    ///< Distance kept from walls and obstacles.
    float agentHeight = 1.8f;    ///< Clearance a walkable surface needs above it.
    float maxClimb = 0.4f;       ///< Step height an agent walks up.
    float maxSlope = 45;         ///< Steepest walkable slope, degrees.
    float cellSize = 0.2f;       ///< Horizontal voxel size.
    float cellHeight = 0.1f;     ///< Vertical voxel size.
};

struct NavBakeInput {
    std::vector<std::string> areas{kWalkableArea, kNotWalkableArea};  ///< The area table (at most 16).
    std::vector<Vector3> vertices;   ///< World positions.
    std::vector<int> indices;        ///< Three per triangle.
    std::vector<int> triangleAreas;  ///< One area number per triangle.

    /// The area number of `name`, appended to the table when new; -1 when the table is full.
    int Area(const std::string& name);
};

/// Bakes `input` into a mesh: checks it, sizes the voxel grid from `settings`,
/// rasterises and filters the triangles, then packs the polygons into a Detour
/// tile. Fails with the reason when the input is inconsistent or nothing is walkable.
Result<NavMeshData> BakeNavMesh(const NavBakeInput& input, const NavBakeSettings& settings);

}  // namespace Engine
