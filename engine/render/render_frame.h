#pragma once
// What one camera's view of a frame is made of, gathered by the render system
// from the scene's components and handed to the Renderer. Plain data; the
// lists are kept by their owner and refilled every frame without reallocating.
#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace Engine {

class GpuMesh;
namespace Gpu { class Texture; }

/// One mesh to draw.
struct DrawItem {
    const GpuMesh* mesh = nullptr;         ///< What to draw.
    const GpuMesh* coarseMesh = nullptr;   ///< A cheaper stand-in for `mesh` the shadow pass draws when the caster is small in the map; null for none.
    Matrix4 model{1.0f};                   ///< Object to world.
    Vector4 color{1, 1, 1, 1};             ///< Linear RGBA multiplier.
    const Gpu::Texture* texture = nullptr; ///< Main texture, null for none.
    bool lit = true;                       ///< Lit by the lights, or flat colour.
    bool transparent = false;              ///< Alpha-blended after the opaque items.
    bool castShadows = true;               ///< Drawn into the shadow map.
    bool receiveShadows = true;            ///< Darkened by the shadow map.
    float sortKey = 0;                     ///< Filled by the renderer (distance for transparent items).
    std::uint32_t order = 0;               ///< Filled by the renderer: the item's place in the list as submitted.
};

struct DirectionalLightData {
    bool present = false;          ///< A directional light lights the view.
    Vector3 direction{0, -1, 0};   ///< Direction the light travels (unit).
    Vector3 color{1, 1, 1};        ///< Linear colour times intensity.
    bool shadows = true;           ///< Casts shadows.
    float shadowStrength = 0.85f;  ///< 0 no darkening .. 1 full.
};

struct PointLightData {
    Vector3 position{0, 0, 0};  ///< World position.
    Vector3 color{1, 1, 1};     ///< Linear colour times intensity.
    float range = 10;           ///< Distance at which it has faded out.
};

/// The sky gradient and sun disc (from a SkyMaterial).
struct SkyData {
    Vector3 zenith{0.15f, 0.35f, 0.75f};   ///< Straight up.
    Vector3 horizon{0.65f, 0.75f, 0.85f};  ///< At the horizon.
    Vector3 ground{0.25f, 0.24f, 0.22f};   ///< Below the horizon.
    float exponent = 0.6f;                 ///< Gradient curve above the horizon.
    Vector3 sunColor{1.0f, 0.9f, 0.7f};    ///< Disc and glow colour.
    float sunSize = 0.04f;                 ///< Angular radius of the disc, radians.
    float stars = 0;                       ///< 0 none .. 1 a dense field.
};

struct FogData {
    bool enabled = false;             ///< Distance fog on.
    Vector3 color{0.65f, 0.75f, 0.85f};  ///< Colour far geometry fades to.
    float density = 0.01f;            ///< Exponential-squared density per unit.
};

struct PostData {
    float chromaticAberration = 0;  ///< 0 none .. 1 strong fringes.
    float saturation = 0;           ///< -100 grey .. 0 unchanged .. 100 doubled.
    float vignetteIntensity = 0;    ///< 0 none .. 1 strong.
    Vector3 vignetteColor{0, 0, 0}; ///< Colour the edges go to.
    float vignetteSmoothness = 0.4f;  ///< Width of the fall-off.
    float exposure = 1;             ///< Multiplies the image before tone mapping.
};

struct LineVertex {
    Vector3 position{0, 0, 0};  ///< World position.
    Vector4 color{1, 1, 1, 1};  ///< Linear RGBA.
};

/// One camera's view.
struct ViewData {
    Matrix4 view{1.0f};           ///< World to camera (camera looks along +z).
    Matrix4 projection{1.0f};     ///< Camera to clip.
    Vector3 position{0, 0, 0};    ///< Camera position.
    Vector3 forward{0, 0, 1};     ///< Camera forward.
    float nearPlane = 0.3f, farPlane = 1000;  ///< Clip distances.
    float fieldOfView = 60;       ///< Vertical, degrees.
    float aspect = 16.0f / 9.0f;  ///< Width over height.
    bool clearToSky = true;       ///< Clear with the sky, else with clearColor.
    Vector3 clearColor{0.2f, 0.2f, 0.25f};  ///< Linear.
    Vector3 ambientSky{0.4f, 0.45f, 0.55f};     ///< Ambient light from above.
    Vector3 ambientGround{0.2f, 0.18f, 0.15f};  ///< Ambient light from below.
    float shadowDistance = 60;    ///< How far from the camera shadows reach.
};

/// Everything one view draws.
struct RenderList {
    std::vector<DrawItem> items;          ///< Meshes (the renderer sorts them).
    std::vector<PointLightData> pointLights;  ///< Up to Renderer::kMaxPointLights are used, nearest first.
    std::vector<LineVertex> lines;        ///< Pairs of vertices.
    DirectionalLightData sun;
    SkyData sky;
    FogData fog;

    void Clear() {
        items.clear();
        pointLights.clear();
        lines.clear();
        sun = {};
    }
};

}  // namespace Engine
