/*
 * Wraps GL buffers, textures and shader programs in owning, movable objects and draws triangles
 * from them to the screen. SetHasContext(true) has to run first, with the context current, because
 * it chooses the GLSL header that every shader is compiled with. The Shader setters store
 * uniforms, texture names and vertex layout ahead of time, and DrawProcedural puts them to use.
 * Destructors consult the shared context flag and make no GL calls once it is cleared.
 */
#include "engine/render/gpu.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/render/gl_api.h"
#include "engine/render/screen.h"

namespace Engine::Gpu {
namespace {

// Uniform and block names arrive as string_views; GL wants terminated strings.
struct CName {
    char text[128];
    // Names are cut to 127 bytes to leave room for the terminator.
    explicit CName(std::string_view name) {
        std::size_t n = std::min(name.size(), sizeof(text) - 1);
        std::memcpy(text, name.data(), n);
        text[n] = 0;
    }
};

constexpr std::string_view kDesktopHeader = "#version 430 core\n";
// GLSL ES has no default precision for floats in fragment programs nor for
// shadow samplers; desktop GL computes everything in full precision, so the
// same is asked for here.
constexpr std::string_view kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

// Bound for shaders that never had SetBuffer called, since a core profile refuses to draw without
// a vertex array. Made by the first draw that needs it.
GLuint emptyVertexArray = 0;
bool contextAlive = false;
bool contextIsEs = false;

// The header goes in as a separate string ahead of the source, so sources must not carry a
// #version line of their own. On failure the shader object is deleted before the throw, leaving
// the caller nothing to release.
GLuint Compile(const std::string& label, GLenum stage, std::string_view source) {
    GLuint shader = glCreateShader(stage);
    const std::string_view header = ShaderHeader();
    const char* texts[2] = {header.data(), source.data()};
    // Explicit lengths, because a string_view need not end in a terminator.
    const GLint lengths[2] = {static_cast<GLint>(header.size()), static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, texts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + label + "': " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " program does not compile: " + log);
    }
    return shader;
}

/// Runs `set` with `program` in use, leaving none in use after.
template <typename Set>
void WithProgram(GLuint program, Set set) {
    // glUniform calls write to the program in use. The values stay stored in that program, so they
    // still hold when a later draw selects it again.
    glUseProgram(program);
    set();
    glUseProgram(0);
}

}  // namespace

bool HasContext() { return contextAlive; }
void SetHasContext(bool value) {
    contextAlive = value;
    // The name belonged to the context that is gone; zero makes the next draw generate a new one.
    if (!value) emptyVertexArray = 0;
    if (value) {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // ES contexts must begin their version string with this text, while desktop ones begin
        // with the version number.
        contextIsEs = version && std::string_view(version).starts_with("OpenGL ES");
    }
}

bool IsOpenGLES() { return contextIsEs; }
std::string_view ShaderHeader() { return contextIsEs ? kEsHeader : kDesktopHeader; }

// ---------------------------------------------------------------------------

StructuredBuffer::StructuredBuffer(int count, int stride)
    : elementCount(std::max(1, count)),
      elementStride(std::max(1, (stride + kFieldBytes - 1) / kFieldBytes) * kFieldBytes) {
    // The count is raised to at least 1 and the stride rounded up to whole fields, since SetBuffer
    // describes elements field by field. With 16-byte fields, a stride of 20 would become 32.
    glGenBuffers(1, &name);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(elementCount) * elementStride, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

StructuredBuffer::~StructuredBuffer() {
    if (name && contextAlive) glDeleteBuffers(1, &name);
}

StructuredBuffer::StructuredBuffer(StructuredBuffer&& o) noexcept
    : name(std::exchange(o.name, 0)), elementCount(o.elementCount), elementStride(o.elementStride) {}

// Swapping hands this object's old buffer to the source, whose destructor then frees it.
StructuredBuffer& StructuredBuffer::operator=(StructuredBuffer&& o) noexcept {
    std::swap(name, o.name);
    std::swap(elementCount, o.elementCount);
    std::swap(elementStride, o.elementStride);
    return *this;
}

// Elements past the end are dropped: with room for 10, first = 8 and elements = 5 writes only 2.
// The data is read at the rounded stride, so its elements must be padded to match.
void StructuredBuffer::SetData(const void* data, int first, int elements) {
    if (!data || first < 0 || first >= elementCount) return;
    elements = std::min(elements, elementCount - first);
    if (elements <= 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * elementStride,
                    static_cast<GLsizeiptr>(elements) * elementStride, data);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// ---------------------------------------------------------------------------

Texture::Texture(int width, int height, const std::uint8_t* rgba, TextureFilter filter)
    : w(std::max(1, width)), h(std::max(1, height)) {
    static std::uint32_t nextSerial = 1;
    // GL may reuse a texture's name after deletion, so this counter tells apart textures that held
    // the same name at different times. It travels with the name on a move.
    serialNumber = nextSerial++;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Linear filtering gets the full chain down to 1x1: a 256x64 texture halves 256 eight times,
    // giving 9 levels. The storage allocated below cannot be resized, so the count must be right
    // here.
    int levels = 1;
    if (filter == TextureFilter::Linear)
        for (int size = std::max(w, h); size > 1; size /= 2) ++levels;
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_SRGB8_ALPHA8, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    filter == TextureFilter::Linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (rgba) Update(0, 0, w, h, rgba);
}

Texture::~Texture() {
    if (name && contextAlive) glDeleteTextures(1, &name);
}

Texture::Texture(Texture&& o) noexcept
    : name(std::exchange(o.name, 0)), w(o.w), h(o.h), serialNumber(o.serialNumber) {}

Texture& Texture::operator=(Texture&& o) noexcept {
    std::swap(name, o.name);
    std::swap(w, o.w);
    std::swap(h, o.h);
    std::swap(serialNumber, o.serialNumber);
    return *this;
}

// The rectangle is not clipped and must lie within the texture, with rgba holding width * height *
// 4 tightly packed bytes.
void Texture::Update(int x, int y, int width, int height, const std::uint8_t* rgba) {
    if (!rgba || width <= 0 || height <= 0) return;
    // Rows arrive top first; GL's texture rows go bottom first, so the texture
    // is stored upside down and samplers read v = 0 at the top of the picture.
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Rebuilds the smaller levels from level 0 for the whole texture, however small the updated
    // rectangle is.
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// ---------------------------------------------------------------------------

Shader::Shader(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : label(std::move(name)) {
    GLuint vs = Compile(label, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(label, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the vertex shader has to be
        // released here.
        glDeleteShader(vs);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps attached shaders alive until the program is deleted, so this only gives up our hold
    // on them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        glDeleteProgram(program);
        program = 0;
        throw std::runtime_error("shader '" + label + "' does not link: " + log);
    }
}

Shader::~Shader() {
    if (!contextAlive) return;
    if (program) glDeleteProgram(program);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
}

Shader::Shader(Shader&& o) noexcept
    : label(std::move(o.label)), program(std::exchange(o.program, 0)),
      vertexArray(std::exchange(o.vertexArray, 0)), inputFields(o.inputFields), textureUnits(o.textureUnits) {
    std::copy(std::begin(o.textures), std::end(o.textures), textures);
}

Shader& Shader::operator=(Shader&& o) noexcept {
    std::swap(label, o.label);
    std::swap(program, o.program);
    std::swap(vertexArray, o.vertexArray);
    std::swap(inputFields, o.inputFields);
    std::swap(textures, o.textures);
    std::swap(textureUnits, o.textureUnits);
    return *this;
}

// Gives -1 for names the program lacks, including uniforms the GLSL compiler removed as unused;
// the setters report that as false.
int Shader::UniformLocation(std::string_view uniformName) const {
    return glGetUniformLocation(program, CName(uniformName).text);
}

// Feeds field k of each element to vertex input location k as four floats. The vertex array
// remembers the buffer's GL name, so new contents need no further call, but a different buffer
// does.
void Shader::SetBuffer(const StructuredBuffer& buffer, ElementRate rate) {
    if (!vertexArray) glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    // Must come before glVertexAttribPointer, which records whichever buffer is bound at that
    // moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.handle());
    const int fields = buffer.stride() / StructuredBuffer::kFieldBytes;
    for (int k = 0; k < fields; ++k) {
        const auto location = static_cast<GLuint>(k);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, buffer.stride(),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(k) * StructuredBuffer::kFieldBytes));
        glVertexAttribDivisor(location, rate == ElementRate::PerInstance ? 1 : 0);
    }
    // Switches off inputs left from a wider buffer: going from 4 fields to 2 disables locations 2
    // and 3.
    for (int k = fields; k < inputFields; ++k) glDisableVertexAttribArray(static_cast<GLuint>(k));
    inputFields = fields;
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool Shader::SetTexture(std::string_view samplerName, const Texture& texture) {
    GLint location = UniformLocation(samplerName);
    if (location < 0) return false;
    GLint unit = -1;
    bool bound = true;
    // WebGL resolves a location within the program in use, so reading it back needs that too.
    WithProgram(program, [&] {
        glGetUniformiv(program, location, &unit);
        // A sampler that was never assigned reads back 0, which is why unit 0 is kept free. One
        // already given a unit keeps it, so setting another texture on it uses up no new unit.
        if (unit <= 0 || unit > textureUnits) {
            if (textureUnits >= kMaxBindings) {
                bound = false;
                return;
            }
            unit = ++textureUnits;  // unit 0 stays free
            glUniform1i(location, unit);
        }
    });
    // Unit 1 is kept in slot 0. Only the GL name is stored, so the texture must outlive the draws
    // that use it.
    if (bound) textures[unit - 1] = texture.handle();
    return bound;
}

bool Shader::SetVector(std::string_view uniformName, Vector4 v) {
    GLint location = UniformLocation(uniformName);
    if (location < 0) return false;
    WithProgram(program, [&] { glUniform4f(location, v.x, v.y, v.z, v.w); });
    return true;
}

bool Shader::SetFloat(std::string_view uniformName, float value) {
    GLint location = UniformLocation(uniformName);
    if (location < 0) return false;
    WithProgram(program, [&] { glUniform1f(location, value); });
    return true;
}

bool Shader::SetInt(std::string_view uniformName, int value) {
    GLint location = UniformLocation(uniformName);
    if (location < 0) return false;
    WithProgram(program, [&] { glUniform1i(location, value); });
    return true;
}

bool Shader::SetMatrix(std::string_view uniformName, const Matrix4& value) {
    GLint location = UniformLocation(uniformName);
    if (location < 0) return false;
    // glm stores matrices column by column, as GL expects, so no transpose is asked for.
    WithProgram(program, [&] { glUniformMatrix4fv(location, 1, GL_FALSE, &value[0][0]); });
    return true;
}

// ---------------------------------------------------------------------------

void DrawProcedural(const Shader& shader, int vertexCount, int instanceCount, int firstVertex) {
    // Draws blended over what the screen already shows, in call order and without depth. Depth
    // testing and face culling stay off afterwards, so code that needs them must enable them
    // itself.
    if (!shader.program || vertexCount <= 0 || instanceCount <= 0 || firstVertex < 0) return;
    if (!emptyVertexArray) glGenVertexArrays(1, &emptyVertexArray);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.5 + 0.5 *
    // 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(shader.program);
    for (int i = 0; i < shader.textureUnits; ++i) {
        // Slot i goes to unit i + 1, matching the numbers SetTexture gave the samplers.
        glActiveTexture(GL_TEXTURE1 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D, shader.textures[i]);
    }
    // Texture creation and updates bind on the active unit, so it is returned to the one no
    // sampler is assigned.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(shader.vertexArray ? shader.vertexArray : emptyVertexArray);
    glDrawArraysInstanced(GL_TRIANGLES, firstVertex, vertexCount, instanceCount);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    // The mask also governs glClear, so leaving it off would stop later depth clears from working.
    glDepthMask(GL_TRUE);
}

Vector2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

}  // namespace Engine::Gpu
