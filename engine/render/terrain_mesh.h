#pragma once
// A height-field terrain generated from fractal noise, coloured by height and
// slope. Its grid spans Size.x by Size.z from the object's origin; heights go
// from 0 to Size.y. Generated when loaded (and by Generate after a change).
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace Engine {

class TerrainMesh : public Mesh {
public:
    static void Describe(TypeBuilder<TerrainMesh>& t);

    Vector3 Size{100, 8, 100};       ///< Extent in x, height range in y, extent in z.
    int Resolution = 128;            ///< Cells along each side.
    int Seed = 1;                    ///< Noise seed.
    int Octaves = 4;                 ///< Noise layers, each twice as fine and half as strong.
    float Frequency = 3;             ///< Hills across the grid for the coarsest layer.
    Vector2 FlatCentre{0.5f, 0.5f};  ///< Where a flat area sits, as a fraction of the grid.
    float FlatRadius = 0;            ///< Radius of the flat area as a fraction of the grid (0 for none).
    float FlatHeight = 0.3f;         ///< Height of the flat area, 0..1 of Size.y.
    Color LowColor{0.16f, 0.30f, 0.08f, 1};    ///< Vertex colour of the valleys.
    Color HighColor{0.42f, 0.45f, 0.18f, 1};   ///< Vertex colour of the hilltops.
    Color SteepColor{0.32f, 0.26f, 0.18f, 1};  ///< Vertex colour of steep slopes.

    void OnAfterLoad() override { Generate(); }
    /// Rebuilds heights and triangles from the fields.
    void Generate();
    /// Height in object space at object-space (x, z), bilinear; edges clamp.
    float HeightAt(float x, float z) const;
    const std::vector<float>& heights() const { return samples; }  ///< 0..1, (Resolution + 1)^2, rows along z.

private:
    std::vector<float> samples;
};

}  // namespace Engine
