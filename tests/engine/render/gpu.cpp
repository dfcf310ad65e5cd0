#include "engine/render/gpu.h"

#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/render/gl_api.h"
#include "engine/render/screen.h"
#include "gl_test_context.h"

namespace Engine {
namespace {

// Instanced quads from a structured buffer, the way the developer overlay
// draws: each instance is (x0, y0, x1, y1) in 0..1 of the screen and a colour.
const char* kQuadVertex = R"(
layout(location = 0) in vec4 rect;
layout(location = 1) in vec4 color;
uniform vec4 offset;
out vec4 vColor;
out vec2 vUv;
void main() {
    const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 0.0), vec2(1.0, 1.0),
                                    vec2(0.0, 1.0));
    vec2 c = corners[gl_VertexID];
    vec2 p = mix(rect.xy, rect.zw, c) + offset.xy;
    vColor = color;
    vUv = c;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kQuadFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D pattern;
uniform float strength;
out vec4 fragColor;
void main() { fragColor = vColor * mix(vec4(1.0), texture(pattern, vUv), strength); }
)";

struct Quad {
    float rect[4];
    float color[4];
};

void ClearScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

TEST(Gpu, ProceduralDrawReadsInstancesFromAStructuredBuffer) {
    Testing::GlWindow();
    Gpu::Shader shader("test quads", kQuadVertex, kQuadFragment);
    Gpu::StructuredBuffer buffer(4, sizeof(Quad));
    EXPECT_EQ(buffer.count(), 4);
    EXPECT_EQ(buffer.stride(), 32);
    const Quad quads[2] = {{{0.0f, 0.0f, 0.5f, 0.5f}, {1, 0, 0, 1}},     // bottom-left quarter, red
                           {{0.5f, 0.5f, 1.0f, 1.0f}, {0, 0, 1, 0.5f}}};  // top-right quarter, half blue
    buffer.SetData(quads, 0, 2);
    shader.SetBuffer(buffer, Gpu::ElementRate::PerInstance);
    EXPECT_TRUE(shader.SetVector("offset", {0, 0, 0, 0}));
    EXPECT_TRUE(shader.SetFloat("strength", 0));
    EXPECT_FALSE(shader.SetFloat("noSuchUniform", 1));
    const std::uint8_t white[4] = {255, 255, 255, 255};
    Gpu::Texture texture(1, 1, white);
    EXPECT_TRUE(shader.SetTexture("pattern", texture));

    ClearScreen();
    glClearColor(0, 1, 0, 1);  // green below the blended quad
    glClear(GL_COLOR_BUFFER_BIT);
    Gpu::DrawProcedural(shader, 6, 2);
    const int w = Screen::width(), h = Screen::height();
    Testing::Rgba red = Testing::ScreenPixel(w / 4, h / 4);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    Testing::Rgba blended = Testing::ScreenPixel(3 * w / 4, 3 * h / 4);
    EXPECT_NEAR(blended.b, 128, 2);  // alpha-blended over the green
    EXPECT_NEAR(blended.g, 128, 2);
    Testing::Rgba untouched = Testing::ScreenPixel(3 * w / 4, h / 4);
    EXPECT_EQ(untouched.g, 255);
    EXPECT_EQ(untouched.r, 0);

    // Uniforms and data written after the first draw take effect in the next.
    buffer.SetData(&quads[1], 0, 1);
    shader.SetVector("offset", {-0.5f, -0.5f, 0, 0});
    ClearScreen();
    Gpu::DrawProcedural(shader, 6);
    EXPECT_NEAR(Testing::ScreenPixel(w / 4, h / 4).b, 128, 2);
    EXPECT_EQ(Testing::ScreenPixel(3 * w / 4, 3 * h / 4).b, 0);
}

TEST(Gpu, TexturesAreSampledTopRowAtVZero) {
    Testing::GlWindow();
    Gpu::Shader shader("test quads", kQuadVertex, kQuadFragment);
    Gpu::StructuredBuffer buffer(1, sizeof(Quad));
    const Quad whole = {{0, 0, 1, 1}, {1, 1, 1, 1}};
    buffer.SetData(&whole, 0, 1);
    shader.SetBuffer(buffer, Gpu::ElementRate::PerInstance);
    shader.SetVector("offset", {0, 0, 0, 0});
    shader.SetFloat("strength", 1);
    // Two rows: red on top, blue below.
    const std::uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    Gpu::Texture texture(1, 2, pixels, Gpu::TextureFilter::Nearest);
    shader.SetTexture("pattern", texture);
    ClearScreen();
    Gpu::DrawProcedural(shader, 6);
    // The quad's v runs up the screen from 0 at the bottom, so the top row shows at the bottom.
    EXPECT_EQ(Testing::ScreenPixel(5, 5).r, 255);
    EXPECT_EQ(Testing::ScreenPixel(5, Screen::height() - 5).b, 255);
}

TEST(Gpu, BrokenShadersNameThemselvesAndQuoteTheCompiler) {
    Testing::GlWindow();
    try {
        Gpu::Shader bad("overlay glyphs", kQuadVertex, "void main() { nonsense; }\n");
        FAIL() << "compiled";
    } catch (const std::runtime_error& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("overlay glyphs"), std::string::npos) << message;
        EXPECT_NE(message.find("fragment"), std::string::npos) << message;
        EXPECT_NE(message.find("nonsense"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Shaders are written once; the context's kind picks the header put before them.
TEST(Gpu, TheContextsKindPicksTheShaderHeader) {
    Testing::GlWindow();
    const bool es = std::getenv("QF_TEST_GLES") != nullptr;
    EXPECT_EQ(Gpu::IsOpenGLES(), es);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_EQ(std::string_view(version).starts_with("OpenGL ES"), es) << version;
    const std::string_view header = Gpu::ShaderHeader();
    EXPECT_TRUE(header.starts_with(es ? "#version 300 es\n" : "#version 430 core\n")) << header;
    EXPECT_EQ(header.find("precision highp sampler2DShadow;") != std::string_view::npos, es) << header;
}

}  // namespace
}  // namespace Engine
