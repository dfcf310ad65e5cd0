#include "engine/nav/nav_tile_check.h"

#include "engine/nav/nav_mesh_data.h"

#include <DetourNavMesh.h>

#include <array>
#include <cmath>
#include <cstring>


namespace Engine {
namespace {

/// Largest count of any section: far beyond a baked tile, small enough that no size overflows.
constexpr long long kMaxCount = 1 << 22;
/// Largest coordinate, in metres: squared distances between points stay finite in a float, so
/// every nearest-point search finds its point.
constexpr float kMaxCoordinate = 1e6f;

// Rounds up to a multiple of four: 13 gives 16, and 16 stays 16.
long long Align4(long long n) { return (n + 3) & ~3LL; }

/// Copies the `index`-th element of type T of the section at `offset` (tiles need not be aligned here).
template <class T>
T ElementAt(const std::uint8_t* data, long long offset, long long index) {
    T value;
    std::memcpy(&value, data + offset + index * static_cast<long long>(sizeof(T)), sizeof(T));
    return value;
}

bool Finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The negated comparison also rejects NaN, for which an ordered comparison is false.
bool InRange(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(v[i]) <= kMaxCoordinate)) return false;
    return true;
}

std::string Polygon(long long i) { return "polygon " + std::to_string(i); }

/// Where each section of a tile starts, in Detour's order, each padded to four bytes.
struct Sections {
    long long verts, polys, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;
};

Sections Layout(const dtMeshHeader& h) {
    Sections s{};
    s.verts = Align4(sizeof(dtMeshHeader));
    s.polys = s.verts + Align4(12LL * h.vertCount);
    const long long links = s.polys + Align4(static_cast<long long>(sizeof(dtPoly)) * h.polyCount);
    s.detailMeshes = links + Align4(static_cast<long long>(sizeof(dtLink)) * h.maxLinkCount);
    s.detailVerts = s.detailMeshes + Align4(static_cast<long long>(sizeof(dtPolyDetail)) * h.detailMeshCount);
    s.detailTris = s.detailVerts + Align4(12LL * h.detailVertCount);
    s.bvTree = s.detailTris + Align4(4LL * h.detailTriCount);
    s.offMesh = s.bvTree + Align4(static_cast<long long>(sizeof(dtBVNode)) * h.bvNodeCount);
    s.end = s.offMesh + Align4(static_cast<long long>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    return s;
}

/// The header's counts, bounds and agent sizes.
std::string CheckHeader(const dtMeshHeader& h) {
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return "Detour refused the tile (wrong magic or version)";
    const struct {
        const char* name;
        int count;
        long long minimum;
    } counts[] = {{"polygon", h.polyCount, 0},         {"vertex", h.vertCount, 0},
                  {"link", h.maxLinkCount, 1},         {"detail mesh", h.detailMeshCount, 0},
                  {"detail vertex", h.detailVertCount, 0}, {"detail triangle", h.detailTriCount, 0},
                  {"bounding volume", h.bvNodeCount, 0}, {"off-mesh connection", h.offMeshConCount, 0}};
    for (const auto& c : counts)
        if (c.count < c.minimum || c.count > kMaxCount)
            return std::string("the tile's ") + c.name + " count " + std::to_string(c.count) + " is outside " +
                   std::to_string(c.minimum) + ".." + std::to_string(kMaxCount);
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount) return "the tile's first off-mesh polygon is outside its polygons";
    if (!InRange(h.bmin, 3) || !InRange(h.bmax, 3) || !Finite(&h.walkableHeight, 3) || !std::isfinite(h.bvQuantFactor))
        return "the tile's bounds or agent sizes are not finite numbers within 1e6";
    return {};
}

/// Every point of a section of `count` vertices lies within the coordinate limit.
std::string CheckPoints(const std::uint8_t* data, long long offset, long long count, const char* what) {
    for (long long v = 0; v < count; ++v) {
        const auto p = ElementAt<std::array<float, 3>>(data, offset, v);
        if (!InRange(p.data(), 3)) return what + std::string(" ") + std::to_string(v) + " is not within 1e6";
    }
    return {};
}

/// Polygon `i`'s type, area, place and the vertices and neighbours it names.
std::string CheckPolygonShape(const dtMeshHeader& h, const dtPoly& poly, long long i) {
    const bool offMeshLink = poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
    if (poly.getType() != DT_POLYTYPE_GROUND && !offMeshLink) return Polygon(i) + " is of an unknown type";
    // Area i is the bit 1 << i of a mask, and a mesh names at most kMaxNavAreas areas.
    if (poly.getArea() >= kMaxNavAreas) return Polygon(i) + " is of area " + std::to_string(poly.getArea());
    if (offMeshLink != (i >= h.offMeshBase)) return Polygon(i) + " is out of place among the off-mesh connections";
    const int minimum = offMeshLink ? 2 : 3, maximum = offMeshLink ? 2 : DT_VERTS_PER_POLYGON;
    if (poly.vertCount < minimum || poly.vertCount > maximum)
        return Polygon(i) + " has " + std::to_string(poly.vertCount) + " vertices";
    for (int j = 0; j < poly.vertCount; ++j) {
        if (poly.verts[j] >= h.vertCount) return Polygon(i) + " names vertex " + std::to_string(poly.verts[j]);
        const unsigned nei = poly.neis[j];
        if (!(nei & DT_EXT_LINK) && nei > static_cast<unsigned>(h.polyCount))
            return Polygon(i) + " names neighbour " + std::to_string(nei - 1);
    }
    return {};
}

/// Ground polygon `i`'s detail mesh: inside the detail sections, with at least one boundary edge.
std::string CheckPolygonDetail(const std::uint8_t* data, const Sections& at, const dtMeshHeader& h, const dtPoly& poly,
                               long long i) {
    if (i >= h.detailMeshCount) return Polygon(i) + " has no detail mesh";
    const auto detail = ElementAt<dtPolyDetail>(data, at.detailMeshes, i);
    if (static_cast<long long>(detail.vertBase) + detail.vertCount > h.detailVertCount ||
        static_cast<long long>(detail.triBase) + detail.triCount > h.detailTriCount)
        return Polygon(i) + "'s detail mesh lies outside the detail vertices or triangles";
    // Detour's nearest point on a polygon walks the boundary edges of its detail triangles and
    // reads the closest one found: a polygon needs at least one.
    bool boundary = false;
    for (long long t = detail.triBase; t < static_cast<long long>(detail.triBase) + detail.triCount; ++t) {
        const auto tri = ElementAt<std::array<std::uint8_t, 4>>(data, at.detailTris, t);
        for (int k = 0; k < 3; ++k) {
            if (tri[k] >= poly.vertCount + detail.vertCount)
                return Polygon(i) + "'s detail triangle " + std::to_string(t) + " names vertex " + std::to_string(tri[k]);
            boundary = boundary || (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY);
        }
    }
    if (!boundary) return Polygon(i) + "'s detail mesh has no boundary edge";
    return {};
}

std::string CheckPolygons(const std::uint8_t* data, const Sections& at, const dtMeshHeader& h) {
    for (long long i = 0; i < h.polyCount; ++i) {
        const auto poly = ElementAt<dtPoly>(data, at.polys, i);
        if (std::string problem = CheckPolygonShape(h, poly, i); !problem.empty()) return problem;
        if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
        if (std::string problem = CheckPolygonDetail(data, at, h, poly, i); !problem.empty()) return problem;
    }
    return {};
}

/// The bounding-volume tree names polygons and subtrees inside the tile; off-mesh connections are whole.
std::string CheckTreeAndConnections(const std::uint8_t* data, const Sections& at, const dtMeshHeader& h) {
    for (long long n = 0; n < h.bvNodeCount; ++n) {
        const auto node = ElementAt<dtBVNode>(data, at.bvTree, n);
        // A leaf names a polygon; an inner node says how many nodes its subtree spans.
        if (node.i >= h.polyCount || (node.i < 0 && -static_cast<long long>(node.i) > h.bvNodeCount - n))
            return "bounding volume " + std::to_string(n) + " names polygon or subtree " + std::to_string(node.i);
    }
    for (long long c = 0; c < h.offMeshConCount; ++c) {
        const auto con = ElementAt<dtOffMeshConnection>(data, at.offMesh, c);
        if (con.poly < h.offMeshBase || con.poly >= h.polyCount || !InRange(con.pos, 6) || !InRange(&con.rad, 1))
            return "off-mesh connection " + std::to_string(c) + " is broken";
    }
    return {};
}

}  // namespace

std::string CheckNavTile(const std::uint8_t* data, std::size_t size) {
    if (static_cast<long long>(size) < Align4(sizeof(dtMeshHeader))) return "the tile is shorter than its header";
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (std::string problem = CheckHeader(h); !problem.empty()) return problem;
    const Sections at = Layout(h);
    if (at.end > static_cast<long long>(size))
        return "the tile is " + std::to_string(size) + " bytes, its sections need " + std::to_string(at.end);
    for (std::string problem : {CheckPoints(data, at.verts, h.vertCount, "vertex"),
                                CheckPoints(data, at.detailVerts, h.detailVertCount, "detail vertex")})
        if (!problem.empty()) return problem;
    if (std::string problem = CheckPolygons(data, at, h); !problem.empty()) return problem;
    return CheckTreeAndConnections(data, at, h);
}

}  // namespace Engine
