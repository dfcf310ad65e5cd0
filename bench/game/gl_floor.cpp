/*
 * Draws a synthetic frame of a chosen number of draws and triangles, and can time its depth and
 * lit passes apart. The constructor links two programs that share one vertex shader, builds one
 * strip mesh per pass and sets up a depth-only framebuffer. Each frame then draws a pass's mesh
 * once per strip, moving it only through uRect. The GL objects belong to the context current at
 * construction, so the same context, or one sharing its objects, must be current for drawing and
 * destruction.
 */
#include "bench/game/gl_floor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/render/gl_api.h"

namespace QuillfenBench {
namespace {

// The strip's unit grid placed by uRect (x, y, width, height in clip space),
// gently rippled so the light varies across it.
const char* const kVertex = R"(#version 430 core
layout(location = 0) in vec2 aGrid;
uniform vec4 uRect;
out vec3 vNormal;
void main() {
    vec2 p = uRect.xy + aGrid * uRect.zw;
    vNormal = normalize(vec3(0.3 * sin(p.x * 9.0), 1.0, 0.3 * cos(p.y * 7.0)));
    gl_Position = vec4(p, 0.5 + 0.05 * sin(p.x * 5.0 + p.y * 3.0), 1.0);
}
)";

// One ambient term plus one diffuse term. The normal is normalized again because interpolation
// across a triangle shortens it.
const char* const kLitFragment = R"(#version 430 core
in vec3 vNormal;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = vec3(0.25, 0.28, 0.32) + vec3(1.0, 0.9, 0.75) * max(dot(n, normalize(vec3(0.4, 0.8, 0.3))), 0.0);
    fragColor = vec4(vec3(0.35, 0.5, 0.2) * light, 1.0);
}
)";

// Nothing is written here: the depth value comes from gl_Position, which stays between 0.45 and
// 0.55 and so is never clipped in z.
const char* const kDepthFragment = R"(#version 430 core
void main() {}
)";

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) throw std::runtime_error("floor: a shader did not compile");
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so this only marks them; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("floor: a program did not link");
    return program;
}

// Waits until the GPU has finished, returns the milliseconds since `mark` and moves `mark` to now,
// so successive calls measure adjoining intervals.
double Since(std::chrono::steady_clock::time_point& mark) {
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
    return ms;
}

}  // namespace

GlFloor::GlFloor(const FloorCounts& c) : counts(c) {
    depthProgram = Link(kVertex, kDepthFragment);
    litProgram = Link(kVertex, kLitFragment);
    depthRect = glGetUniformLocation(depthProgram, "uRect");
    litRect = glGetUniformLocation(litProgram, "uRect");
    Build(depth, counts.shadowDraws, counts.shadowTriangles);
    Build(lit, counts.litDraws, counts.litTriangles);
    glGenTextures(1, &depthMap);
    glBindTexture(GL_TEXTURE_2D, depthMap);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, counts.shadowMapSize, counts.shadowMapSize);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthMap, 0);
    // There is no colour attachment, so drawing and reading colour are turned off. This is stored
    // in the bound framebuffer and must be set before it is unbound.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlFloor::~GlFloor() {
    Release(depth);
    Release(lit);
    glDeleteProgram(depthProgram);
    glDeleteProgram(litProgram);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &depthMap);
}

// One strip's grid, drawn `draws` times side by side: about triangles / draws
// triangles each, in cells about as tall as wide on a 16:9 screen.
void GlFloor::Build(Pass& pass, int draws, int triangles) {
    pass.draws = std::max(1, draws);
    // For 20000 triangles in 10 draws: 1000 quads a strip, aspect 5.625, rows = sqrt(5625) = 75,
    // columns = 1000 / 75 rounded to 13. That gives 1950 triangles a draw, 19500 in all, so
    // rounding shifts the total slightly.
    const double quads = std::max(1.0, triangles / 2.0 / pass.draws);
    const double aspect = 9.0 / 16.0 * pass.draws;  // strip height over width, in pixels
    const int rows = std::max(1, static_cast<int>(std::lround(std::sqrt(quads * aspect))));
    const int columns = std::max(1, static_cast<int>(std::lround(quads / rows)));
    std::vector<float> grid;
    // Both bounds are inclusive: n cells need n + 1 vertices, and the last one lands exactly on 1
    // so that neighbouring strips meet.
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x) {
            grid.push_back(static_cast<float>(x) / static_cast<float>(columns));
            grid.push_back(static_cast<float>(y) / static_cast<float>(rows));
        }
    std::vector<std::uint32_t> indices;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const auto a = static_cast<std::uint32_t>(y * (columns + 1) + x), b = a + 1;
            const auto c = a + static_cast<std::uint32_t>(columns + 1), d = c + 1;
            // Both triangles wind clockwise, a back face by GL's default, so they show only
            // because Draw turns culling off.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    pass.indices = static_cast<int>(indices.size());
    glGenVertexArrays(1, &pass.vao);
    glGenBuffers(1, &pass.vbo);
    glGenBuffers(1, &pass.ibo);
    glBindVertexArray(pass.vao);
    glBindBuffer(GL_ARRAY_BUFFER, pass.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The vertex array records this binding, so it must be made while pass.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlFloor::Release(Pass& pass) {
    glDeleteVertexArrays(1, &pass.vao);
    glDeleteBuffers(1, &pass.vbo);
    glDeleteBuffers(1, &pass.ibo);
}

void GlFloor::Draw(int width, int height, bool timed, FloorTimes& times) {
    auto mark = std::chrono::steady_clock::now();
    // The pass's program must already be in use, as glUniform4f writes to the current one. With 4
    // draws w is 0.5 and the strips start at x = -1, -0.5, 0 and 0.5.
    const auto strips = [](const Pass& pass, int rect) {
        glBindVertexArray(pass.vao);
        const float w = 2.0f / static_cast<float>(pass.draws);
        for (int i = 0; i < pass.draws; ++i) {
            glUniform4f(rect, -1.0f + w * static_cast<float>(i), -1.0f, w, 2.0f);
            glDrawElements(GL_TRIANGLES, pass.indices, GL_UNSIGNED_INT, nullptr);
        }
    };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, so writing must be on before either pass clears.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, counts.shadowMapSize, counts.shadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depthProgram);
    strips(depth, depthRect);
    if (timed) times.depth += Since(mark);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The viewport is not part of the framebuffer, so each pass sets its own.
    glViewport(0, 0, width, height);
    glClearColor(0.6f, 0.7f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(litProgram);
    strips(lit, litRect);
    if (timed) times.lit += Since(mark);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace QuillfenBench
