// The lines pass: debug lines, streamed into one buffer each view.
#include "engine/render/renderer_impl.h"

namespace Engine {

void Renderer::Impl::DrawLines(const RenderList& list, const Matrix4& viewProjection) {
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    if (list.lines.size() > lineCapacity) {
        // Grows to the list's capacity, which steady frames stop growing.
        lineCapacity = list.lines.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineCapacity * sizeof(LineVertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.lines.size() * sizeof(LineVertex)),
                    list.lines.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(line.handle());
    glUniformMatrix4fv(lineViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(lineVao);
    const std::size_t vertices = list.lines.size() & ~std::size_t(1);  // whole segments only
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices));
    Count(RenderPass::Lines, static_cast<int>(vertices / 2));
    glDisable(GL_BLEND);
}

}  // namespace Engine
