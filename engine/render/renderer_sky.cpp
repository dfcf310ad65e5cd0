// The sky pass: a full-screen gradient, sun disc and stars wherever the
// opaque pass left the far plane.
#include "engine/render/renderer_impl.h"

namespace Engine {

// The triangle covers the screen at far-plane depth, and the fragment shader uses the inverse
// matrix to turn each pixel into a view ray.
void Renderer::Impl::DrawSky(const ViewData& view, const RenderList& list, const Matrix4& viewProjection) {
    const Matrix4 inverse = glm::inverse(viewProjection);
    const SkyData& s = list.sky;
    const SkyUniforms& k = skyU;
    glUseProgram(sky.handle());
    glUniformMatrix4fv(k.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    SetVec3(k.cameraPosition, view.position);
    SetVec3(k.zenith, s.zenith);
    SetVec3(k.horizon, s.horizon);
    SetVec3(k.ground, s.ground);
    glUniform1f(k.exponent, s.exponent);
    SetVec3(k.sunColor, s.sunColor);
    SetVec3(k.toSun, -glm::normalize(list.sun.direction));
    // A size of 0 counts as no sun, because the shader's smoothstep is undefined when its two
    // edges meet.
    glUniform1i(k.sunOn, list.sun.present && s.sunSize > 0 ? 1 : 0);
    glUniform1f(k.sunSize, s.sunSize);
    glUniform1f(k.stars, s.stars);
    glUniform1i(k.fogOn, list.fog.enabled ? 1 : 0);
    SetVec3(k.fogColor, list.fog.color);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Core OpenGL needs a vertex array bound to draw, though kFullScreenVertex reads no
    // attributes.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Count(RenderPass::Sky, 1);
    // glClear obeys the depth mask, so writes must be back on before the next view clears.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace Engine
