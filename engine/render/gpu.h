#pragma once
// A small GPU API for code that draws on its own without meshes or materials
// (the developer overlay): structured buffers, shader programs made from GLSL
// source, RGBA textures, uniforms by name, and a procedural draw in screen
// space. Needs the window's GL context to be current (Platform::Window makes
// it so). Nothing here includes GL headers.
//
//   Gpu::Shader shader("overlay lines", vertexGlsl, fragmentGlsl);
//   Gpu::StructuredBuffer lines(128, 32);
//   lines.SetData(staging.data(), 0, used);
//   shader.SetBuffer("positionBuffer", lines);
//   shader.SetVector("scales", {1.0f / 120, 1.0f / 36, 1.0f / 1280, 1.0f / 720});
//   Gpu::DrawProcedural(shader, 6 * used);      // after the frame has been rendered
//
// The GLSL is written once for both kinds of context, without a #version line:
// ShaderHeader() is put before it ("#version 430 core" on desktop GL, "#version
// 300 es" with default precisions on OpenGL ES 3.0 / WebGL 2), so it keeps to
// what GLSL ES 3.00 has (no storage buffers, no implicit int to float). A
// structured buffer feeds the vertex program's inputs: element field k (a
// vec4) is the input at location k, read once per vertex or once per instance.
// The vertex program builds the rest from gl_VertexID and writes clip-space
// positions (-1..1, y up).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace Engine::Gpu {

/// How often a vertex program moves on to the next element of a buffer.
enum class ElementRate { PerVertex, PerInstance };

/// An array of fixed-size elements in GPU memory, each a run of vec4 fields,
/// read by a vertex program as its inputs (a vertex buffer).
class StructuredBuffer {
public:
    /// The size of one field: strides are whole numbers of them.
    static constexpr int kFieldBytes = 16;
    /// Room for `count` elements (at least 1) of `stride` bytes each (rounded up
    /// to whole fields, at least one).
    StructuredBuffer(int count, int stride);
    ~StructuredBuffer();
    StructuredBuffer(StructuredBuffer&& other) noexcept;
    StructuredBuffer& operator=(StructuredBuffer&& other) noexcept;
    StructuredBuffer(const StructuredBuffer&) = delete;
    StructuredBuffer& operator=(const StructuredBuffer&) = delete;

    int count() const { return elementCount; }
    int stride() const { return elementStride; }
    /// Copies `elements` elements from `data` into the buffer starting at element
    /// `first`; the range is clipped to the buffer.
    void SetData(const void* data, int first, int elements);

    unsigned handle() const { return name; }  ///< The GL buffer name, for the renderer.

private:
    unsigned name = 0;
    int elementCount = 0;
    int elementStride = 0;
};

enum class TextureFilter { Nearest, Linear };

/// A 2D RGBA8 texture (sRGB-encoded colour, as PNG files hold).
class Texture {
public:
    /// `rgba` holds width * height * 4 bytes, the first row at the top of the
    /// picture; samplers read that row at v = 0.
    Texture(int width, int height, const std::uint8_t* rgba, TextureFilter filter = TextureFilter::Linear);
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return w; }
    int height() const { return h; }
    /// Replaces a rectangle of pixels (x, y from the top-left corner).
    void Update(int x, int y, int width, int height, const std::uint8_t* rgba);

    unsigned handle() const { return name; }  ///< The GL texture name, for the renderer.
    /// Order of creation among all textures: a sort key that stays the same
    /// from one run to the next, where addresses do not.
    std::uint32_t serial() const { return serialNumber; }

private:
    unsigned name = 0;
    int w = 0;
    int h = 0;
    std::uint32_t serialNumber = 0;
};

/// A linked vertex + fragment program with the buffers, textures and uniform
/// values it is drawn with.
class Shader {
public:
    /// Compiles and links; throws std::runtime_error naming `name` and quoting the
    /// compiler's log when the source is broken.
    Shader(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~Shader();
    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return label; }

    /// Feeds the vertex inputs at locations 0, 1, ... from the fields of `buffer`'s
    /// elements, at `rate`. The buffer must outlive the draws that use it.
    void SetBuffer(const StructuredBuffer& buffer, ElementRate rate);
    /// Binds `texture` to the sampler uniform `samplerName`; false when absent.
    bool SetTexture(std::string_view samplerName, const Texture& texture);
    // Uniform values; each returns false when the program has no uniform of that name.
    bool SetVector(std::string_view uniformName, Vector4 value);
    bool SetFloat(std::string_view uniformName, float value);
    bool SetInt(std::string_view uniformName, int value);
    bool SetMatrix(std::string_view uniformName, const Matrix4& value);

    unsigned handle() const { return program; }  ///< The GL program name, for the renderer.

    static constexpr int kMaxBindings = 8;  ///< Textures one shader samples.

private:
    friend void DrawProcedural(const Shader&, int, int, int);
    int UniformLocation(std::string_view uniformName) const;
    std::string label;
    unsigned program = 0;
    unsigned vertexArray = 0;              ///< The inputs' buffer bindings; 0 until SetBuffer.
    int inputFields = 0;                   ///< Vertex inputs SetBuffer enabled.
    unsigned textures[kMaxBindings] = {};  ///< Texture bound at each texture unit.
    int textureUnits = 0;
};

/// Draws `vertexCount` vertices as triangles, `instanceCount` times, with no
/// mesh, alpha-blended over whatever the screen holds, without depth test; a
/// per-vertex buffer is read from element `firstVertex` on. Safe to call after
/// the frame has been rendered (before the window presents it).
void DrawProcedural(const Shader& shader, int vertexCount, int instanceCount = 1, int firstVertex = 0);

/// The lines put before every shader's source for the current context: the
/// GLSL version, and on OpenGL ES its default precisions.
std::string_view ShaderHeader();
/// Whether the current context is OpenGL ES (WebGL 2 in a browser).
bool IsOpenGLES();

/// Size of the screen (the window's drawable) in pixels.
Vector2 ScreenSize();

/// Whether a GL context exists. The window sets it (and the context's kind is
/// read then); GPU objects that outlive
/// the context (assets released after the window closed) skip their GL release,
/// which went with the context.
bool HasContext();
void SetHasContext(bool value);

}  // namespace Engine::Gpu
