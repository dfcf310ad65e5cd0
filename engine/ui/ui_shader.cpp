/*
 * Holds the two GLSL programs that place the interface's vertices and colour their pixels.
 */
#include "engine/ui/ui_shader.h"

namespace Engine::UI {

// pixelToClip.xy is 2 / size: on a screen 800 wide, x = 600 becomes 600 * 0.0025 - 1 = 0.5.
const char* const kUIVertexShader = R"(// A UIVertex: position (pixels) and uv in one field, the colour in the next.
layout(location = 0) in vec4 positionAndUv;
layout(location = 1) in vec4 vertexColor;
uniform vec4 pixelToClip;
out vec2 uv;
out vec4 color;
void main() {
    gl_Position = vec4(positionAndUv.xy * pixelToClip.xy - 1.0, 0.0, 1.0);
    uv = positionAndUv.zw;
    color = vertexColor;
}
)";

// In ToDisplay, step yields 1 from 0.0031308 up, choosing the power curve there and the straight
// line below. Alpha skips the conversion.
const char* const kUIFragmentShader = R"(uniform sampler2D mainTexture;
in vec2 uv;
in vec4 color;
out vec4 fragColor;
vec3 ToDisplay(vec3 linear) {
    return mix(linear * 12.92, 1.055 * pow(linear, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), linear));
}
void main() {
    // Sampled outside the branch: implicit derivatives need uniform control flow.
    vec4 texel = texture(mainTexture, abs(uv));
    // Plain widgets carry uv (-1, -1). Sprite coordinates lie in 0..1 but may round a hair below 0 at
    // an edge, where a pixel centre on that edge must still be textured (clear), not drawn plain.
    fragColor = (uv.x < -0.5 ? vec4(1.0) : vec4(ToDisplay(texel.rgb), texel.a)) * color;
}
)";

}  // namespace Engine::UI
