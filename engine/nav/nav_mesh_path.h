#pragma once
// The result of a path query, reused from query to query: its corner list
// keeps its storage, so steady path queries allocate nothing.
#include <vector>

#include "engine/math/math.h"

namespace Engine {

enum class NavMeshPathStatus {
    Complete,  ///< The corners reach the destination.
    Partial,   ///< The destination cannot be reached; the corners end at the nearest reachable point.
    Invalid,   ///< No path (a new path, or one cleared).
};

class NavMeshPath {
public:
    /// Room for this many corners is kept from the start.
    static constexpr int kMaxCorners = 256;
    NavMeshPath() { cornerList.reserve(kMaxCorners); }

    NavMeshPathStatus status = NavMeshPathStatus::Invalid;  ///< What the last successful query found.

    /// Corner points: the start first, the destination (or the nearest reachable point) last.
    const std::vector<Vector3>& corners() const { return cornerList; }
    /// Copies up to `capacity` corners into `out`; returns how many.
    int CopyCorners(Vector3* out, int capacity) const;
    /// Back to an invalid path without corners.
    void ClearCorners() {
        cornerList.clear();
        status = NavMeshPathStatus::Invalid;
    }

private:
    friend class NavMesh;
    std::vector<Vector3> cornerList;
};

inline int NavMeshPath::CopyCorners(Vector3* out, int capacity) const {
    int n = 0;
    for (; n < capacity && n < static_cast<int>(cornerList.size()); ++n) out[n] = cornerList[static_cast<std::size_t>(n)];
    return n;
}

/// The result of SnapToMesh.
struct NavPoint {
    Vector3 position{0, 0, 0};  ///< Nearest point on the mesh.
    float distance = 0;         ///< From the query point to `position`.
    int mask = 0;               ///< Area bit of the polygon found.
    bool hit = false;           ///< True once a query found a point.
};

}  // namespace Engine
