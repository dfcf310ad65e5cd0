/*
 * Generates a square grid of terrain heights from layered value noise, with an optional flattened
 * area, and builds a coloured mesh from it. The unscaled heights stay in `samples`, which height
 * queries interpolate, so ground lookups follow the generated terrain. Generation must run first,
 * and again after a setting changes, since queries combine the stored samples with the current
 * Resolution and Size.
 */
#include "engine/render/terrain_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>

#include "engine/reflect/describe.h"
#include "engine/render/primitives.h"

namespace Engine {
namespace {

// Hashes a grid point to a repeatable value from 0 to 1 inclusive. The unsigned casts make
// negative coordinates and overflow wrap in a defined way, and 24 bits are kept because a float
// holds them exactly.
float Lattice(int x, int z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float ValueNoise(float x, float z, std::uint32_t seed) {
    // floor, unlike a plain cast, rounds down below zero: -0.3 falls in cell -1 with fraction 0.7.
    int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
    float fx = x - static_cast<float>(x0), fz = z - static_cast<float>(z0);
    // Eases the fraction so the slope is zero at cell borders, which hides creases between cells:
    // 0.25 becomes 0.0625 * 2.5 = 0.15625.
    fx = fx * fx * (3 - 2 * fx);
    fz = fz * fz * (3 - 2 * fz);
    float a = Lattice(x0, z0, seed), b = Lattice(x0 + 1, z0, seed);
    float c = Lattice(x0, z0 + 1, seed), d = Lattice(x0 + 1, z0 + 1, seed);
    return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fz);
}

Vector4 ToVector(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void TerrainMesh::Describe(TypeBuilder<TerrainMesh>& t) {
    t.Base<Mesh>();
    t.Field("Size", &TerrainMesh::Size);
    t.Field("Resolution", &TerrainMesh::Resolution);
    t.Field("Seed", &TerrainMesh::Seed);
    t.Field("Octaves", &TerrainMesh::Octaves);
    t.Field("Frequency", &TerrainMesh::Frequency);
    t.Field("FlatCentre", &TerrainMesh::FlatCentre);
    t.Field("FlatRadius", &TerrainMesh::FlatRadius);
    t.Field("FlatHeight", &TerrainMesh::FlatHeight);
    t.Field("LowColor", &TerrainMesh::LowColor);
    t.Field("HighColor", &TerrainMesh::HighColor);
    t.Field("SteepColor", &TerrainMesh::SteepColor);
}

void TerrainMesh::Generate() {
    // Written back to the field because HeightAt uses it to index the samples; at least 1 also
    // keeps the divisions below valid.
    Resolution = std::clamp(Resolution, 1, 1024);
    const int n = Resolution + 1;
    samples.assign(static_cast<std::size_t>(n * n), 0);
    const auto seed = static_cast<std::uint32_t>(Seed);
    float norm = 0;
    // Sums the octave amplitudes, for three octaves 1 + 0.5 + 0.25 = 1.75, so that dividing by it
    // brings the noise back to 0..1.
    for (int o = 0; o < std::max(1, Octaves); ++o) norm += std::pow(0.5f, static_cast<float>(o));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Coordinates run from 0 to 1 across the terrain, so Frequency counts noise cells per
            // side whatever the Size.
            float u = static_cast<float>(x) / Resolution, v = static_cast<float>(z) / Resolution;
            float height = 0, amplitude = 1, frequency = Frequency;
            for (int o = 0; o < std::max(1, Octaves); ++o) {
                height += amplitude * ValueNoise(u * frequency, v * frequency, seed + static_cast<std::uint32_t>(o));
                amplitude *= 0.5f;
                frequency *= 2;
            }
            height /= norm;
            if (FlatRadius > 0) {
                // Distance in units of FlatRadius, with FlatCentre given in the same 0..1
                // coordinates. Up to 0.6 the height is FlatHeight, from 1.4 on it is pure noise,
                // and at 1.0 it is half of each.
                float d = glm::length(Vector2(u, v) - FlatCentre) / FlatRadius;
                height = glm::mix(FlatHeight, height, glm::smoothstep(0.6f, 1.4f, d));
            }
            samples[static_cast<std::size_t>(z * n + x)] = height;
        }
    Primitives::HeightFieldColors colors{ToVector(LowColor), ToVector(HighColor), ToVector(SteepColor)};
    MeshData mesh = Primitives::HeightField(samples, Resolution, Size, colors);
    // Patches of lighter and darker ground break up large even areas.
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            float u = static_cast<float>(x) / Resolution, v = static_cast<float>(z) / Resolution;
            // Gives a brightness factor from 0.8 to 1.2. The seed offset keeps the patches from
            // repeating the first octaves' pattern.
            float patch = 0.8f + 0.4f * ValueNoise(u * 18, v * 18, seed + 101);
            // Relies on the height field's vertices being in the same row order as `samples`.
            Vector4& c = mesh.vertices[static_cast<std::size_t>(z * n + x)].color;
            c = Vector4(Vector3(c) * patch, c.w);
        }
    SetData(std::move(mesh));
}

// Takes x and z measured from the terrain's corner, from 0 to Size. Points outside get the height
// of the nearest edge, and before generation the answer is 0.
float TerrainMesh::HeightAt(float x, float z) const {
    if (samples.empty()) return 0;
    const int n = Resolution + 1;
    float gx = std::clamp(x / Size.x * Resolution, 0.0f, static_cast<float>(Resolution));
    float gz = std::clamp(z / Size.z * Resolution, 0.0f, static_cast<float>(Resolution));
    // Stops one cell early so that x0 + 1 stays inside the grid: at Resolution 4 the far edge
    // gives x0 = 3 and fx = 1, which reads sample 4.
    int x0 = std::min(static_cast<int>(gx), Resolution - 1), z0 = std::min(static_cast<int>(gz), Resolution - 1);
    float fx = gx - static_cast<float>(x0), fz = gz - static_cast<float>(z0);
    auto s = [&](int xi, int zi) { return samples[static_cast<std::size_t>(zi * n + xi)]; };
    float h = glm::mix(glm::mix(s(x0, z0), s(x0 + 1, z0), fx), glm::mix(s(x0, z0 + 1), s(x0 + 1, z0 + 1), fx), fz);
    return h * Size.y;
}

}  // namespace Engine
