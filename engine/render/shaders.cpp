/*
 * Holds the GLSL text of the renderer's programs as constant strings, plus one function that
 * assembles the surface fragment shader from a shared body and two switches. Vertex and fragment
 * strings meet by name: each `in` of a fragment stage must match an `out` of the vertex stage it
 * is linked with. The strings carry no #version line, so it has to be put in front before
 * compiling. Surfaces and sky compute unencoded colour, and the post pass applies exposure, tone
 * mapping and the sRGB curve last.
 */
#include "engine/render/shaders.h"

namespace Engine::Shaders {

// Matrix attributes take one location per column: iModel fills 4 to 7 and iNormalMatrix 8 to 10,
// which is why iColor sits at 11. A new attribute must avoid those slots. vNormal leaves here
// unnormalised and the fragment stage normalises it after interpolation. Fog follows 1 - exp(-d *
// d), so where distance times density is 1 the surface is about 63% fog.
const char* const kSurfaceVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 11) in vec4 iColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalBias;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
out float vFog;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor * iColor;
    // The shadow map's coordinates are affine in the position, so they are
    // found per vertex and interpolated, pushed off the surface along its
    // normal so it does not shadow itself.
    vec4 light = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uShadowNormalBias, 1.0);
    vShadow = light.xyz / light.w * 0.5 + 0.5;
    // Fog thickens slowly over a triangle's width, so it is found per vertex.
    float d = length(world.xyz - uCameraPosition) * uFogDensity;
    vFog = 1.0 - exp(-d * d);
    gl_Position = uViewProjection * world;
}
)";

namespace {

const char* const kSurfaceFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
in float vFog;
out vec4 fragColor;

uniform sampler2D uMainTexture;
uniform int uHasTexture;
uniform int uLit;
uniform int uReceiveShadows;

uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;

uniform int uSunOn;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uShadowsOn;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowSize;

const int kMaxPointLights = 8;
uniform int uPointCount;
uniform vec3 uPointPosition[kMaxPointLights];
uniform vec3 uPointColor[kMaxPointLights];
uniform float uPointRange[kMaxPointLights];

uniform int uFogOn;
uniform vec3 uFogColor;

#if SHADOW_TENT
// A 3 x 3 tent over the texels around c: four taps, each placed between two
// texels so the hardware's bilinear comparison supplies the tent's weights.
float FilterShadow(vec3 c) {
    vec2 uv = c.xy * uShadowSize;
    vec2 base = floor(uv + 0.5);
    vec2 st = uv + 0.5 - base;
    base = (base - 0.5) * uShadowTexel;
    vec2 w0 = 3.0 - 2.0 * st;
    vec2 w1 = 1.0 + 2.0 * st;
    vec2 o0 = (2.0 - st) / w0 - 1.0;
    vec2 o1 = st / w1 + 1.0;
    float sum = w0.x * w0.y * texture(uShadowMap, vec3(base + vec2(o0.x, o0.y) * uShadowTexel, c.z));
    sum += w1.x * w0.y * texture(uShadowMap, vec3(base + vec2(o1.x, o0.y) * uShadowTexel, c.z));
    sum += w0.x * w1.y * texture(uShadowMap, vec3(base + vec2(o0.x, o1.y) * uShadowTexel, c.z));
    sum += w1.x * w1.y * texture(uShadowMap, vec3(base + vec2(o1.x, o1.y) * uShadowTexel, c.z));
    return sum / 16.0;
}
#else
// 5 x 5 percentage-closer filter with the hardware's 2 x 2 comparison per tap.
float FilterShadow(vec3 c) {
    float sum = 0.0;
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y)
            sum += texture(uShadowMap, vec3(c.xy + vec2(x, y) * uShadowTexel, c.z));
    return sum / 25.0;
}
#endif

float SunVisibility(vec3 c) {
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // Fade out towards the edge of the shadowed region instead of a hard cut.
    vec2 edge = min(c.xy, 1.0 - c.xy);
    float fade = smoothstep(0.0, 0.08, min(edge.x, edge.y));
    return mix(1.0, FilterShadow(c), fade);
}

void main() {
    vec4 base = vColor;
    if (uHasTexture != 0) base *= texture(uMainTexture, vUv);
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 specular = vec3(0.0);
        if (uSunOn != 0) {
            vec3 toSun = -uSunDirection;
            float diffuse = max(dot(n, toSun), 0.0);
            float visible = 1.0;
            if (uShadowsOn != 0 && uReceiveShadows != 0 && diffuse > 0.0)
                visible = mix(1.0, SunVisibility(vShadow), uShadowStrength);
            light += uSunColor * diffuse * visible;
            vec3 h = normalize(toSun + toEye);
            // The 48th power by squaring: exact, and far cheaper than pow's exp and log.
            float s1 = max(dot(n, h), 0.0), s2 = s1 * s1, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
            specular += uSunColor * (s16 * s16 * s16) * 0.12 * visible * step(0.0, diffuse);
        }
#if POINT_LIGHTS
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointPosition[i] - vWorld;
            float dist = length(d);
            float t = clamp(1.0 - (dist * dist) / (uPointRange[i] * uPointRange[i]), 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * t * t;
        }
#endif
        rgb = rgb * light + specular;
    }
    if (uFogOn != 0) rgb = mix(rgb, uFogColor, vFog);
    fragColor = vec4(rgb, base.a);
}
)";

}  // namespace

// Any filter other than Tent3x3 selects the 25-tap branch, so a new ShadowFilter value falls back
// to it until it gets a macro of its own.
std::string SurfaceFragment(ShadowFilter filter, bool pointLights) {
    // Both macros are defined as 0 or 1 in every variant because the body tests them with #if
    // rather than #ifdef. Defining one only when it is wanted would need those tests changed too.
    return std::string("#define SHADOW_TENT ") + (filter == ShadowFilter::Tent3x3 ? "1" : "0") +
           "\n#define POINT_LIGHTS " + (pointLights ? "1" : "0") + kSurfaceFragmentBody;
}

// Reads position and model matrix from the same locations, 0 and 4, as kSurfaceVertex, so both can
// draw from one vertex layout. The brackets keep the work to two matrix-vector products per vertex
// instead of a full matrix product.
const char* const kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";

// No colour is written; the depth that rasterisation produces is the whole result.
const char* const kShadowFragment = R"(void main() {}
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), a
// triangle that covers the whole screen with no diagonal seam. On screen vUv runs from 0 to 1.
// Depth is exactly the far plane, so GL_LESS would reject it against a buffer cleared to 1.
const char* const kFullScreenVertex = R"(out vec2 vNdc;
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel's far-plane point is taken back to world space, and its direction from the camera
// picks the colour. The ground colour is reached at y = -0.2, where -y * 5 is 1. uToSun must be
// unit length and points towards the sun, opposite to the surface shader's uSunDirection. Sun size
// is an angle in radians. With uStars at 1 the threshold is 0.988, so roughly 1.2% of the cells
// hold a star. Fog comes last, so it also covers the sun and stars near the horizon.
const char* const kSkyFragment = R"(in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExponent;
uniform vec3 uSunColor;
uniform vec3 uToSun;
uniform float uSunSize;
uniform int uSunOn;
uniform float uStars;
uniform int uFogOn;
uniform vec3 uFogColor;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float y = dir.y;
    vec3 rgb;
    if (y >= 0.0) rgb = mix(uHorizon, uZenith, pow(y, uExponent));
    else rgb = mix(uHorizon, uGround, sqrt(min(-y * 5.0, 1.0)));
    if (uSunOn != 0) {
        float angle = acos(clamp(dot(dir, uToSun), -1.0, 1.0));
        float disc = 1.0 - smoothstep(uSunSize * 0.85, uSunSize, angle);
        float glow = exp(-angle * 5.0) * 0.25 + exp(-angle * 40.0) * 0.5;
        rgb += uSunColor * (disc * 6.0 + glow) * step(-0.02, y);
    }
    if (uStars > 0.0 && y > 0.0) {
        vec3 cell = floor(dir * 260.0);
        float h = Hash(cell);
        float star = step(1.0 - 0.012 * uStars, h) * (0.5 + 0.5 * Hash(cell + 7.0));
        rgb += vec3(star) * smoothstep(0.0, 0.25, y) * 1.5;
    }
    if (uFogOn != 0) rgb = mix(rgb, uFogColor, 1.0 - smoothstep(-0.03, 0.1, y));
    fragColor = vec4(rgb, 1.0);
}
)";

// Positions are already in world space; there is no model matrix to apply.
const char* const kLineVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Lines take neither lighting nor fog, so they keep their given colour at any distance.
const char* const kLineFragment = R"(in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const kPostFragment = R"(in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform float uExposure;
uniform float uChromaticAberration;
uniform float uSaturation;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform vec3 uVignetteColor;
uniform float uAspect;

// Leaves colours below 0.76 nearly as they are and rolls highlights off
// towards white (the Khronos neutral curve), so authored colours stay true.
vec3 ToneMap(vec3 color) {
    const float startCompression = 0.76;
    const float desaturation = 0.15;
    float x = min(color.r, min(color.g, color.b));
    float offset = x < 0.08 ? x - 6.25 * x * x : 0.04;
    color -= offset;
    float peak = max(color.r, max(color.g, color.b));
    if (peak < startCompression) return color;
    const float d = 1.0 - startCompression;
    float newPeak = 1.0 - d * d / (peak + d - startCompression);
    color *= newPeak / peak;
    float g = 1.0 - 1.0 / (desaturation * (peak - newPeak) + 1.0);
    return mix(color, vec3(newPeak), g);
}

// The sRGB curve from three square roots (within 0.1% of the exact power
// curve above its linear toe): pow's exp and log per channel are the dearest
// part of this pass on a software rasteriser.
vec3 EncodeSrgb(vec3 c) {
    vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
    vec3 curve = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c;
    return mix(c * 12.92, curve, step(0.0031308, c));
}

void main() {
    vec2 fromCentre = vUv - 0.5;
    vec3 rgb;
    // The image is the screen's size, so a pixel's own texel is read as it
    // is; only the drifting channels need filtering.
    vec3 own = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
    if (uChromaticAberration > 0.0) {
        // Red and blue drift apart towards the edges.
        vec2 offset = fromCentre * dot(fromCentre, fromCentre) * uChromaticAberration * 0.08;
        rgb.r = texture(uScene, vUv - offset).r;
        rgb.g = texture(uScene, vUv - offset * 0.5).g;
        rgb.b = own.b;
    } else {
        rgb = own;
    }
    rgb = ToneMap(rgb * uExposure);
    float luma = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
    rgb = max(mix(vec3(luma), rgb, 1.0 + uSaturation / 100.0), 0.0);
    if (uVignetteIntensity > 0.0) {
        vec2 d = fromCentre * vec2(max(uAspect, 1.0), 1.0) * 2.0 / vec2(max(uAspect, 1.0), 1.0);
        float r = length(d) * 0.7071 * (0.5 + uVignetteIntensity);
        float amount = smoothstep(1.0 - uVignetteSmoothness - 0.4, 1.0, r) * clamp(uVignetteIntensity * 1.5, 0.0, 1.0);
        rgb = mix(rgb, uVignetteColor, amount);
    }
    rgb = EncodeSrgb(clamp(rgb, 0.0, 1.0));
    // A little noise against banding in the sky gradient (interleaved
    // gradient noise: no sine to evaluate).
    float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    fragColor = vec4(rgb + (n - 0.5) / 255.0, 1.0);
}
)";

}  // namespace Engine::Shaders
