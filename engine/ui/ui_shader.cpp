/*
 * Holds the two GLSL programs as raw strings. The vertex stage fetches its own records from a
 * storage buffer instead of using vertex attributes, so its struct must keep the layout of the C++
 * UIVertex.
 */
#include "engine/ui/ui_shader.h"

namespace Engine::UI {

// On a screen 800 pixels wide pixelToClip.x is 2/800, so x = 400 lands at 0, the middle of clip
// space.
const char* const kUIVertexShader = R"(#version 430 core
struct UIVertex {
    vec2 position;
    vec2 uv;
    vec4 color;
};
layout(std430) readonly buffer vertices { UIVertex items[]; };
uniform int firstVertex;
uniform vec4 pixelToClip;
out vec2 uv;
out vec4 color;
void main() {
    UIVertex v = items[firstVertex + gl_VertexID];
    gl_Position = vec4(v.position * pixelToClip.xy - 1.0, 0.0, 1.0);
    uv = v.uv;
    color = v.color;
}
)";

// ToDisplay is the sRGB encoding curve, applied before the multiplication because vertex colours
// are already display values. Alpha is left as it is.
const char* const kUIFragmentShader = R"(#version 430 core
uniform sampler2D mainTexture;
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
