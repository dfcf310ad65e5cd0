/*
 * Draws ImGui's finished draw lists with OpenGL. The constructor builds the program, the vertex
 * layout and the font texture; Draw then streams each list through the same two buffers and issues
 * one draw call per command. Construction needs both a current GL context and a current ImGui
 * context, because the font atlas is read from the latter. Draw and the destructor need the GL
 * context as well.
 */
#include "engine/inspector/imgui_renderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

// Locations 0, 1 and 2 must match the attribute pointers set in the constructor.
constexpr const char* kVertex = R"(#version 330 core
uniform mat4 projection;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
out vec2 fragUv;
out vec4 fragColour;
void main() {
    fragUv = uv;
    fragColour = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
})";

constexpr const char* kFragment = R"(#version 330 core
uniform sampler2D atlas;
in vec2 fragUv;
in vec4 fragColour;
out vec4 result;
void main() { result = fragColour * texture(atlas, fragUv); })";

// On failure the driver's log, cut to 1023 characters, becomes the exception text. On success the
// caller owns the shader.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("inspector shader: ") + log);
    }
    return shader;
}

}  // namespace

ImGuiRenderer::ImGuiRenderer() {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    projection = glGetUniformLocation(program, "projection");
    sampler = glGetUniformLocation(program, "atlas");
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindVertexArray(vertexArray);
    // Each attribute pointer captures the buffer bound at that moment, so this bind must come
    // before them.
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &font);
    glBindTexture(GL_TEXTURE_2D, font);
    // The default minifying filter expects mipmaps; with only level 0 uploaded the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // ImGui hands this id back in the commands that use the font, and Draw casts it to a texture
    // name again.
    ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(font)));
}

ImGuiRenderer::~ImGuiRenderer() {
    glDeleteTextures(1, &font);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
}

void ImGuiRenderer::Draw(const ImDrawData& data) {
    const float width = data.DisplaySize.x, height = data.DisplaySize.y;
    // An empty display has nothing to draw and would make the projection below divide by zero.
    if (width <= 0 || height <= 0) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    const float l = data.DisplayPos.x, t = data.DisplayPos.y, r = l + width, b = t + height;
    // Column-major, mapping ImGui's top-left origin to clip space. For an 800 by 600 display at
    // the origin, y = 0 gives 1 and y = 600 gives -1, while x runs from -1 to 1.
    const float ortho[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    glUseProgram(program);
    glUniformMatrix4fv(projection, 1, GL_FALSE, ortho);
    glUniform1i(sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    // The index buffer binding belongs to the vertex array, so that must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each upload reallocates the store to the list's size, so no capacity has to be tracked.
        glBufferData(GL_ARRAY_BUFFER, list.VtxBuffer.Size * static_cast<GLsizeiptr>(sizeof(ImDrawVert)), list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.IdxBuffer.Size * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)), list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            const ImVec4 clip = cmd.ClipRect;
            // GL measures the scissor from the bottom. With a height of 600 and t = 0, a clip from
            // y 100 to 250 becomes y 350, height 150.
            glScissor(static_cast<GLint>(clip.x - l), static_cast<GLint>(height - (clip.w - t)),
                      static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
            // IdxOffset counts indices and is turned into bytes; VtxOffset is added to each index
            // by GL.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)), static_cast<GLint>(cmd.VtxOffset));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace Engine
