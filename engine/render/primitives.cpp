#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Engine::Primitives {
namespace {

constexpr float kPi = 3.14159265358979f;

std::uint32_t Add(MeshData& m, Vector3 p, Vector3 n, Vector2 uv, Vector4 color = {1, 1, 1, 1}) {
    m.vertices.push_back({p, n, uv, color});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// Front faces are clockwise seen from outside, which for the plain cross
// product means (b - a) x (c - a) points outwards. The vertex normals say where
// outside is, so each triangle is ordered to agree with them.
void Triangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex& va = m.vertices[a];
    const Vertex& vb = m.vertices[b];
    const Vertex& vc = m.vertices[c];
    Vector3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void Quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(m, a, b, c);
    Triangle(m, a, c, d);
}

// A surface of revolution around y from a profile of (radius, y) points with
// their (radial, y) normals, bottom to top. A `seam` entry starts a new band
// without joining it to the previous point (hard edges, caps).
struct ProfilePoint {
    float radius, y;    ///< Position in the profile plane.
    float nr, ny;       ///< Normal in the profile plane.
    bool seam = false;  ///< Not joined to the point before.
};

MeshData Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    MeshData m;
    const int ring = segments + 1;
    float ymin = profile.front().y, ymax = profile.back().y;
    for (const ProfilePoint& p : profile) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= segments; ++j) {
            float u = static_cast<float>(j) / segments;
            float a = u * 2 * kPi;
            Vector3 dir(std::sin(a), 0, std::cos(a));
            Vector3 n = glm::normalize(dir * p.nr + Vector3(0, p.ny, 0));
            float v = ymax > ymin ? 1 - (p.y - ymin) / (ymax - ymin) : 0;
            Add(m, dir * p.radius + Vector3(0, p.y, 0), n, {u, v});
        }
    }
    for (std::size_t i = 1; i < profile.size(); ++i) {
        if (profile[i].seam) continue;
        auto lower = static_cast<std::uint32_t>((i - 1) * ring);
        auto upper = static_cast<std::uint32_t>(i * ring);
        for (int j = 0; j < segments; ++j) {
            auto a = lower + static_cast<std::uint32_t>(j), b = a + 1;
            auto c = upper + static_cast<std::uint32_t>(j) + 1, d = upper + static_cast<std::uint32_t>(j);
            // Rings of radius zero (poles, apex) would give empty triangles.
            if (profile[i - 1].radius < 1e-6f) Triangle(m, a, c, d);
            else if (profile[i].radius < 1e-6f) Triangle(m, a, b, c);
            else Quad(m, a, b, c, d);
        }
    }
    // Every profile here starts and ends on the axis, so the surface is shut.
    m.closed = profile.front().radius < 1e-6f && profile.back().radius < 1e-6f;
    return m;
}

// Half-sphere rings for sphere and capsule ends.
void Hemisphere(std::vector<ProfilePoint>& out, float radius, float centreY, bool top, int rings) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / rings;
        float a = top ? t * kPi / 2 : -kPi / 2 + t * kPi / 2;
        float nr = i == (top ? rings : 0) ? 0.0f : std::cos(a), ny = std::sin(a);
        // A sphere's two halves share the equator; a capsule's do not.
        if (i == 0 && top && !out.empty() && std::abs(out.back().y - (centreY + radius * ny)) < 1e-6f) continue;
        out.push_back({radius * nr, centreY + radius * ny, nr, ny});
    }
}

}  // namespace

MeshData Box() {
    MeshData m;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(n, u);
        auto base = static_cast<std::uint32_t>(m.vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto& c : corners)
            Add(m, 0.5f * (n + c[0] * u + c[1] * v), n, {(c[0] + 1) / 2, (1 - c[1]) / 2});
        Quad(m, base, base + 1, base + 2, base + 3);
    }
    m.closed = true;
    return m;
}

MeshData Sphere(int segments) {
    std::vector<ProfilePoint> profile;
    int rings = std::max(2, segments / 4);
    Hemisphere(profile, 0.5f, 0, false, rings);
    Hemisphere(profile, 0.5f, 0, true, rings);
    return Lathe(profile, segments);
}

MeshData Capsule(int segments) {
    std::vector<ProfilePoint> profile;
    int rings = std::max(2, segments / 4);
    Hemisphere(profile, 0.5f, -0.5f, false, rings);
    Hemisphere(profile, 0.5f, 0.5f, true, rings);
    return Lathe(profile, segments);
}

MeshData Cylinder(int segments) {
    std::vector<ProfilePoint> profile = {
        {0, -1, 0, -1}, {0.5f, -1, 0, -1},
        {0.5f, -1, 1, 0, true}, {0.5f, 1, 1, 0},
        {0.5f, 1, 0, 1, true}, {0, 1, 0, 1},
    };
    return Lathe(profile, segments);
}

MeshData Cone(int segments) {
    // The side's normal leans up by the slope of a cone of radius 0.5, height 1.
    float nr = 1 / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
    std::vector<ProfilePoint> profile = {
        {0, 0, 0, -1}, {0.5f, 0, 0, -1},
        {0.5f, 0, nr, ny, true}, {0, 1, nr, ny},
    };
    return Lathe(profile, segments);
}

MeshData Plane(int cells) {
    MeshData m;
    cells = std::max(1, cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            Add(m, {-5 + 10 * u, 0, -5 + 10 * v}, {0, 1, 0}, {u, 1 - v});
        }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            auto a = static_cast<std::uint32_t>(z) * row + static_cast<std::uint32_t>(x);
            Quad(m, a, a + 1, a + row + 1, a + row);
        }
    return m;
}

MeshData BoneTemplate(int segments) {
    // A capsule of radius 1 with end centres at y = 0 and y = 2 gives triangles
    // of the right winding; then each vertex keeps only its direction from its
    // end's centre and which end that is.
    std::vector<ProfilePoint> profile;
    int rings = std::max(2, segments / 3);
    Hemisphere(profile, 1, 0, false, rings);
    Hemisphere(profile, 1, 2, true, rings);
    MeshData m = Lathe(profile, segments);
    for (Vertex& v : m.vertices) {
        v.color = {1, 1, 1, v.position.y > 1 ? 1.0f : 0.0f};
        v.position = v.normal;
    }
    return m;
}

MeshData HeightField(const std::vector<float>& heights, int resolution, Vector3 size,
                     const HeightFieldColors& colors) {
    MeshData m;
    const int n = resolution + 1;
    auto h = [&](int x, int z) {
        x = std::clamp(x, 0, resolution);
        z = std::clamp(z, 0, resolution);
        return heights[static_cast<std::size_t>(z * n + x)] * size.y;
    };
    const float dx = size.x / resolution, dz = size.z / resolution;
    m.vertices.reserve(static_cast<std::size_t>(n * n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            Vector3 normal = glm::normalize(Vector3((h(x - 1, z) - h(x + 1, z)) / (2 * dx), 1,
                                                    (h(x, z - 1) - h(x, z + 1)) / (2 * dz)));
            float height01 = size.y > 0 ? h(x, z) / size.y : 0;
            float slope = 1 - normal.y;
            Vector4 c = glm::mix(colors.low, colors.high, glm::smoothstep(0.3f, 0.8f, height01));
            c = glm::mix(c, colors.steep, glm::smoothstep(0.18f, 0.35f, slope));
            Add(m, {x * dx, h(x, z), z * dz}, normal,
                {static_cast<float>(x) / resolution, 1 - static_cast<float>(z) / resolution}, c);
        }
    const auto row = static_cast<std::uint32_t>(n);
    for (int z = 0; z < resolution; ++z)
        for (int x = 0; x < resolution; ++x) {
            auto a = static_cast<std::uint32_t>(z) * row + static_cast<std::uint32_t>(x);
            Quad(m, a, a + 1, a + row + 1, a + row);
        }
    return m;
}

}  // namespace Engine::Primitives
