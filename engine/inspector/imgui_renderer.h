#pragma once
// Draws Dear ImGui's frame with the GL context current: one program, one
// vertex and one index buffer that grow as needed, the font atlas as a
// texture. Made once a context exists; nothing of it runs while the
// inspector is closed.
#include <cstddef>

struct ImDrawData;

namespace Engine {

class ImGuiRenderer {
public:
    /// Compiles the program and uploads the font atlas of the current ImGui context.
    ImGuiRenderer();
    ~ImGuiRenderer();
    ImGuiRenderer(const ImGuiRenderer&) = delete;
    ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

    /// Draws `data` over the current framebuffer, leaving the GL state as it found the parts it sets.
    void Draw(const ImDrawData& data);

private:
    unsigned program = 0, vertexArray = 0, vertices = 0, indices = 0, font = 0;
    int projection = -1, sampler = -1;
};

}  // namespace Engine
