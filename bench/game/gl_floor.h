#pragma once
// The least a frame of given counts costs on this GL: a plain GL loop drawing
// the same number of triangles in the same number of draws as a game frame,
// with nothing the game adds (no materials, shadow lookups, sky or post pass).
//
//   depth pass  `shadowDraws` depth-only draws, `shadowTriangles` in all, into
//               a square depth map of `shadowMapSize`
//   lit pass    `litDraws` draws, `litTriangles` in all, each a strip of a grid
//               covering the screen once, with one directional light
#include <cstddef>

namespace QuillfenBench {

struct FloorCounts {
    int shadowDraws = 0;      ///< Draw calls of the depth pass.
    int shadowTriangles = 0;  ///< Triangles of the depth pass.
    int litDraws = 0;         ///< Draw calls of the lit pass.
    int litTriangles = 0;     ///< Triangles of the lit pass.
    int shadowMapSize = 1024; ///< Texels along each side of the depth map.
};

/// Milliseconds until the GPU had finished each pass (when timed).
struct FloorTimes {
    double depth = 0;
    double lit = 0;
};

class GlFloor {
public:
    /// Needs a current GL context.
    explicit GlFloor(const FloorCounts& counts);
    ~GlFloor();
    GlFloor(const GlFloor&) = delete;
    GlFloor& operator=(const GlFloor&) = delete;

    /// Draws one frame onto the default framebuffer of `width` x `height`;
    /// with `timed`, waits for the GPU after each pass and adds its time to `times`.
    void Draw(int width, int height, bool timed, FloorTimes& times);

private:
    struct Pass {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int draws = 0;
        int indices = 0;  ///< Per draw.
    };
    void Build(Pass& pass, int draws, int triangles);
    void Release(Pass& pass);
    FloorCounts counts;
    Pass depth, lit;
    unsigned depthProgram = 0, litProgram = 0;
    unsigned fbo = 0, depthMap = 0;
    int depthRect = -1, litRect = -1;
};

}  // namespace QuillfenBench
