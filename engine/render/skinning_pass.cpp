/*
 * Poses bind-pose vertices on the GPU by drawing them as points with rasterising off and capturing
 * the vertex program's outputs. The constructor compiles and links that program and makes one
 * vertex array; Skin then reuses both for whichever buffers the caller passes. Skin uploads the
 * matrices, points the attributes at the source, captures into the target and sets the bindings it
 * used back to 0.
 */
#include "engine/render/skinning_pass.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"

namespace Engine {
namespace {

// One bind-pose vertex in, one posed vertex out through transform feedback:
// what OpenGL ES 3.0 (and so WebGL 2) offers as well as desktop GL.
const char* const kSkinningVertex = R"(
layout(location = 0) in vec4 sourcePosition;
layout(location = 1) in vec4 sourceNormal;
layout(location = 2) in vec4 sourceColor;
layout(location = 3) in vec4 sourceWeights;
layout(location = 4) in uvec4 sourceBones;
layout(std140) uniform Bones { mat4 bones[22]; };
// Captured in this order, interleaved: the renderer's vertex (position 3,
// normal 3, uv 2, colour 4 floats).
out vec3 posedPosition;
out vec3 posedNormal;
out vec2 posedUv;
out vec4 posedColor;
void main() {
    ivec4 b = ivec4(sourceBones);
    mat4 skin = bones[b.x] * sourceWeights.x + bones[b.y] * sourceWeights.y +
                bones[b.z] * sourceWeights.z + bones[b.w] * sourceWeights.w;
    posedPosition = (skin * vec4(sourcePosition.xyz, 1.0)).xyz;
    posedNormal = normalize(mat3(skin) * sourceNormal.xyz);
    posedUv = vec2(0.0);
    posedColor = sourceColor;
    gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
}
)";

// Nothing is rasterised, but OpenGL ES links no program without a fragment stage.
const char* const kSkinningFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

// The order fixes the byte layout of the target: 3 + 3 + 2 + 4 = 12 floats, 48 bytes a vertex,
// with the normal at byte 12, the uv at 24 and the colour at 32.
const char* const kCaptured[] = {"posedPosition", "posedNormal", "posedUv", "posedColor"};

std::string Log(GLuint object, bool isProgram) {
    char log[2048] = {};
    if (isProgram) glGetProgramInfoLog(object, sizeof(log), nullptr, log);
    else glGetShaderInfoLog(object, sizeof(log), nullptr, log);
    return log;
}

// Returns a shader the caller must delete, or throws with the compile log after deleting it. The
// header is a string_view, so its length is passed; -1 marks the body as zero-terminated.
GLuint Compile(GLenum stage, const char* body) {
    GLuint shader = glCreateShader(stage);
    const std::string_view header = Gpu::ShaderHeader();
    const char* texts[2] = {header.data(), body};
    const GLint lengths[2] = {static_cast<GLint>(header.size()), -1};
    glShaderSource(shader, 2, texts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = Log(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("skinning program: " + log);
    }
    return shader;
}

}  // namespace

SkinningPass::SkinningPass() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kSkinningVertex);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, kSkinningFragment);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the vertex shader has to be
        // released here.
        glDeleteShader(vs);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Captured outputs take effect at the next link, so they must be named before glLinkProgram.
    glTransformFeedbackVaryings(program, 4, kCaptured, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = Log(program, true);
        glDeleteProgram(program);
        throw std::runtime_error("skinning program: " + log);
    }
    // Binding point 0 is where Skin binds the bone buffer.
    glUniformBlockBinding(program, glGetUniformBlockIndex(program, "Bones"), 0);
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    // The enable flags are kept in the vertex array, so setting them once is enough; the pointers
    // change with each source.
    for (GLuint a = 0; a < 5; ++a) glEnableVertexAttribArray(a);
    glBindVertexArray(0);
}

SkinningPass::~SkinningPass() {
    if (!Gpu::HasContext()) return;
    if (program) glDeleteProgram(program);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
}

void SkinningPass::Skin(const Matrix4 (&bones)[kHumanBoneCount], unsigned bonesBuffer, unsigned source,
                        unsigned target, int count) {
    if (count <= 0) return;
    glBindBuffer(GL_UNIFORM_BUFFER, bonesBuffer);
    // The buffer must already be large enough, since glBufferSubData cannot grow it: the shader's
    // block takes 22 matrices of 64 bytes, 1408 in all.
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(bones), &bones[0][0][0]);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glUseProgram(program);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, source);
    const auto stride = static_cast<GLsizei>(sizeof(SkinningSourceVertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the source
    // must stay bound until the last one.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SkinningSourceVertex, position)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SkinningSourceVertex, normal)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SkinningSourceVertex, color)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SkinningSourceVertex, weights)));
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_INT, stride, at(offsetof(SkinningSourceVertex, bones)));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, bonesBuffer);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, target);
    glEnable(GL_RASTERIZER_DISCARD);
    // Points give one captured vertex for each source vertex, in order: 1000 vertices fill 48,000
    // bytes of the target.
    glBeginTransformFeedback(GL_POINTS);
    glDrawArrays(GL_POINTS, 0, count);
    glEndTransformFeedback();
    glDisable(GL_RASTERIZER_DISCARD);
    // Frees the target from the capture binding so it can be drawn from as a vertex buffer.
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace Engine
