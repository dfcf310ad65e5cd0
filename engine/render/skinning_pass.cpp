/*
 * Compiles a compute shader once and runs it to turn bind-pose vertices into posed ones. A run
 * uploads the bone matrices, binds the three buffers to the points named in the shader, dispatches
 * enough groups to cover the vertices and ends with a barrier, so that later draws see the
 * results. The buffers belong to the caller; only the program is owned here.
 */
#include "engine/render/skinning_pass.h"

#include <stdexcept>
#include <string>

#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"

namespace Engine {
namespace {

// Must equal local_size_x in the shader, or Skin would dispatch too few or too many groups.
constexpr int kGroupSize = 64;

// The layouts here are fixed text and must change together with the C++ side: 22 matrices for
// kHumanBoneCount, 12 floats per output vertex for Vertex, and the Source struct for the staged
// vertices. Output is a flat float array because std430 would pad a vec3 member.
const char* const kSkinningCompute = R"(#version 430 core
layout(local_size_x = 64) in;
struct Source {
    vec4 position;
    vec4 normal;
    vec4 color;
    vec4 weights;
    uvec4 bones;
};
layout(std430, binding = 0) readonly buffer SourceVertices { Source source[]; };
// The renderer's vertex: position 3, normal 3, uv 2, colour 4 floats.
layout(std430, binding = 1) writeonly buffer PosedVertices { float posed[]; };
layout(std140, binding = 0) uniform Bones { mat4 bones[22]; };
uniform uint uCount;
void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= uCount) return;
    Source v = source[i];
    mat4 skin = bones[v.bones.x] * v.weights.x + bones[v.bones.y] * v.weights.y +
                bones[v.bones.z] * v.weights.z + bones[v.bones.w] * v.weights.w;
    vec3 p = (skin * vec4(v.position.xyz, 1.0)).xyz;
    vec3 n = normalize(mat3(skin) * v.normal.xyz);
    uint o = i * 12u;
    posed[o + 0u] = p.x; posed[o + 1u] = p.y; posed[o + 2u] = p.z;
    posed[o + 3u] = n.x; posed[o + 4u] = n.y; posed[o + 5u] = n.z;
    posed[o + 6u] = 0.0; posed[o + 7u] = 0.0;
    posed[o + 8u] = v.color.x; posed[o + 9u] = v.color.y; posed[o + 10u] = v.color.z; posed[o + 11u] = v.color.w;
}
)";

std::string Log(GLuint object, bool isProgram) {
    // GL cuts a longer log to fit and terminates it; the zero fill yields an empty string if
    // nothing is written.
    char log[2048] = {};
    if (isProgram) glGetProgramInfoLog(object, sizeof(log), nullptr, log);
    else glGetShaderInfoLog(object, sizeof(log), nullptr, log);
    return log;
}

}  // namespace

// A destructor does not run when its constructor throws, so each failing path deletes what it has
// created before throwing.
SkinningPass::SkinningPass() {
    GLuint shader = glCreateShader(GL_COMPUTE_SHADER);
    glShaderSource(shader, 1, &kSkinningCompute, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = Log(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("skinning program: " + log);
    }
    program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    // While attached, the shader is only marked for deletion and goes away with the program.
    glDeleteShader(shader);
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = Log(program, true);
        glDeleteProgram(program);
        throw std::runtime_error("skinning program: " + log);
    }
    countLocation = glGetUniformLocation(program, "uCount");
}

SkinningPass::~SkinningPass() {
    if (Gpu::HasContext() && program) glDeleteProgram(program);
}

void SkinningPass::Skin(const Matrix4 (&bones)[kHumanBoneCount], unsigned bonesBuffer, unsigned source,
                        unsigned target, int count) {
    // Also keeps a negative count from becoming a huge unsigned one below.
    if (count <= 0) return;
    glBindBuffer(GL_UNIFORM_BUFFER, bonesBuffer);
    // The array is passed by reference, so sizeof covers all the matrices. Both glm and std140
    // store a mat4 as 64 bytes in column order, so it is copied as it is.
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(bones), &bones[0][0][0]);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glUseProgram(program);
    glUniform1ui(countLocation, static_cast<GLuint>(count));
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, bonesBuffer);
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, source);
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 1, target);
    // Rounds up to whole groups: 100 vertices give 163 / 64 = 2 groups, or 128 invocations, of
    // which the last 28 return at the uCount test.
    glDispatchCompute(static_cast<GLuint>((count + kGroupSize - 1) / kGroupSize), 1, 1);
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, 0);
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 1, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    // The posed vertices are read as vertex attributes by the draws that follow.
    glMemoryBarrier(GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT);
    glUseProgram(0);
}

}  // namespace Engine
